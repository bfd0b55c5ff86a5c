/*
 * Keeps the battle's territories and a sorted cache of their cells. Adding or removing one only
 * sets `dirty`; the next query or walk rebuilds the cache. A walk raises `lock_`, which puts
 * rebuilds off so that list positions stay valid while visitors change the list.
 */
#include "battle/territory/territories.h"

#include <algorithm>

namespace velmo::battle::territory {

namespace {

/// Holds a walk's place in the lock, also when an exception passes.
struct walk_t {
  explicit walk_t(uint32_t& lock) : lock(lock) { ++lock; }
  ~walk_t() { --lock; }
  uint32_t& lock;
};

}  // namespace

territories_t::notice_t::notice_t(std::weak_ptr<territories_t> owner) : owner_(std::move(owner)) {
  if (const auto territories = owner_.lock()) territories->set_all_visible(false);
}

territories_t::notice_t::~notice_t() {
  if (const auto territories = owner_.lock()) territories->set_all_visible(true);
}

// An entry added during a walk is visited by that same walk, which reads the list's size anew at
// each step.
void territories_t::add(std::shared_ptr<territory_t> territory) {
  territory->set_visible(hide_token_.expired());
  territories_.push_back(std::move(territory));
  dirty = true;
}

// Entries are emptied, not erased, so a walk in progress keeps its place. If the list held the
// last reference the territory is destroyed here, and the returned pointer serves only for
// comparison.
territory_t* territories_t::remove(territory_t* territory) {
  if (!territory) return territory;
  for (auto& entry : territories_) {
    if (entry.get() != territory) continue;
    entry.reset();
    dirty = true;
  }
  return territory;
}

bool territories_t::holds_cell(grid::grid_i c) {
  const auto& all = cells();
  return std::binary_search(all.begin(), all.end(), c);
}

void territories_t::rebuild_cells() {
  // `dirty` stays set, so the rebuild happens after the walk; until then `cells()` gives the old
  // cache.
  if (lock_ != 0) return;
  cells_.clear();
  cells_.reserve(territories_.size() * 4);
  for (size_t i = 0; i < territories_.size();) {
    if (!territories_[i]) {
      territories_.erase(territories_.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    // A visitor may change the list, so the entry is held for the visit.
    const std::shared_ptr<territory_t> territory = territories_[i];
    territory->any_cell([this](grid::grid_i c) {
      cells_.push_back(c);
      return false;
    });
    ++i;
  }
  std::sort(cells_.begin(), cells_.end());
  cells_.erase(std::unique(cells_.begin(), cells_.end()), cells_.end());
  dirty = false;
}

// Callers share one token, so the territories reappear only when the last holder drops it.
std::shared_ptr<void> territories_t::hide_cockpit() {
  if (auto token = hide_token_.lock()) return token;
  auto token = std::make_shared<notice_t>(weak_from_this());
  hide_token_ = token;
  return token;
}

void territories_t::set_all_visible(bool visible) {
  for_each([visible](territory_t& territory) {
    territory.set_visible(visible);
    return false;
  });
}

bool territories_t::for_each(const std::function<bool(territory_t&)>& visit) {
  if (dirty) rebuild_cells();
  const walk_t walk(lock_);
  for (size_t i = 0; i < territories_.size(); ++i) {
    const std::shared_ptr<territory_t> territory = territories_[i];
    if (territory && visit(*territory)) return true;
  }
  return false;
}

}  // namespace velmo::battle::territory

#include "gamedata/grid/bound_table.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>

#include "gamedata/tables/definitions.h"
#include "vlib/packed/document.h"

namespace velmo::grid {
namespace {

/// Finds every grown bound that is still held, and itself holds those used last.
class grown_bounds_t {
 public:
  bound_t find(bound_t::key_t key) {
    if (const auto hit = std::ranges::find(recent_, key, &bound_t::key); hit != recent_.end()) {
      std::rotate(recent_.begin(), hit, hit + 1);
      return recent_.front();
    }
    std::erase_if(made_, [](const auto& body) { return body.expired(); });
    for (const auto& body : made_) {
      if (bound_t bound(body.lock()); bound.key() == key) return bound;
    }
    return {};
  }

  void add(const bound_t& bound) {
    std::shift_right(recent_.begin(), recent_.end(), 1);
    recent_.front() = bound;
    made_.push_back(bound.body());
  }

 private:
  std::array<bound_t, 4> recent_;
  std::deque<std::weak_ptr<const bound_t::body_t>> made_;
};

std::map<int32_t, bound_t> bounds;
grown_bounds_t grown_bounds;

/// Pairs of x and y follow the flags.
std::vector<grid_i> read_offsets(std::span<const deserialize_acp::value_t> entry) {
  constexpr int32_t farthest = 1 << 24;  // Leaves room to turn, grow and measure without overflow.
  std::vector<grid_i> offsets;
  for (size_t i = 1; i + 1 < entry.size(); i += 2) {
    const auto x = entry[i].get_int();
    const auto y = entry[i + 1].get_int();
    if (x && y) offsets.push_back({std::clamp(*x, -farthest, farthest), std::clamp(*y, -farthest, farthest)});
  }
  return offsets;
}

}  // namespace

bound_t bound_for(int32_t id) {
  load_bound_table();
  return find_bound(id);
}

bound_t find_bound(int32_t id) {
  const auto found = bounds.find(id);
  return found != bounds.end() ? found->second : bound_t();
}

bound_t grown_by(const bound_t& bound, int32_t rings) {
  if (!bound || rings <= 0) return bound;
  const bound_t::key_t wanted{bound.key().id, bound.key().level + std::min(rings, max_rings)};
  if (bound_t known = grown_bounds.find(wanted)) return known;
  bound_t larger = bound;
  while (larger.key() != wanted) larger = larger.grown();
  grown_bounds.add(larger);
  return larger;
}

void load_bound_table() {
  if (!bounds.empty()) return;
  const auto document = vdlDeserialize({.name = "btBound"});
  for (const auto& [key, entry] : document.root().members()) {
    const int32_t id = id_of_key(key);
    std::vector<grid_i> offsets = read_offsets(entry.elements());
    if (id == 0 || offsets.empty()) continue;
    bounds.try_emplace(id, bound_t::key_t{.id = id}, entry[0].to_uint_or(0), std::move(offsets));
  }
}

void clear_bound_table() {
  bounds.clear();
  grown_bounds = {};
}

}  // namespace velmo::grid

/*
 * Merges the live panel sets of a renderer into one cell list and rebuilds its geometry from that.
 * add_set only queues a set; the next advance_sets drops the expired ones, compares their number
 * with the one last built, and calls rebuild if it differs. With no set left, the renderer forgets
 * itself and leaves.
 */
#include "battle/grid/panels/panel_renderer.h"

#include <algorithm>

#include "battle/grid/grid.h"
#include "world/core/core.h"

namespace velmo::grid {
namespace {

/// Room for the merge of several sets, as a share of the grid per set.
constexpr size_t merge_room_percent = 80;

void sort_unique(std::vector<grid_i>& cells) {
  std::ranges::sort(cells);
  const auto [first, last] = std::ranges::unique(cells);
  cells.erase(first, last);
}

std::vector<grid_i> every_cell() {
  const grid_state_t& g = grid_state();
  std::vector<grid_i> cells;
  cells.reserve(static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows));
  for (int32_t y = 0; y < g.rows; ++y) {
    for (int32_t x = 0; x < g.columns; ++x) cells.push_back({x, y});
  }
  return cells;
}

}  // namespace

void prepare_cells(std::vector<grid_i>& cells) {
  sort_unique(cells);
  std::erase_if(cells, [](grid_i c) { return !is_inside(c); });
}

std::vector<grid_i> gather_cells(const std::deque<panel_set_t>& sets) {
  if (sets.empty()) return {};
  if (sets.front().cells.empty()) return every_cell();
  // A single set needs no sorting here, since show has already run prepare_cells on it.
  if (sets.size() == 1) return sets.front().cells;
  size_t listed = 0;
  for (const panel_set_t& set : sets) listed += set.cells.size();
  std::vector<grid_i> merged;
  // Only a guess at the size: two sets on a grid of 100 cells reserve at most 160, and a larger
  // merge still grows.
  merged.reserve(std::min(listed, sets.size() * grid_state().cells.size() * merge_room_percent / 100));
  for (const panel_set_t& set : sets) merged.insert(merged.end(), set.cells.begin(), set.cells.end());
  sort_unique(merged);
  return merged;
}

void panel_renderer_t::add_set(panel_set_t set) {
  if (set.cells.empty()) {
    sets_.push_front(std::move(set));
  } else {
    sets_.push_back(std::move(set));
  }
  // No size equals -1, so the next frame rebuilds even when one set came as another expired and
  // the number stayed the same.
  built_count_ = -1;
}

void panel_renderer_t::join(core::core_t& owner, const std::shared_ptr<panel_renderer_t>& self) {
  owner.drawers.add(self);
  owner.advancers.add(self);
  owner.suicidables.adopt(self);
}

void panel_renderer_t::advance(const core::step_input_t&) { advance_sets(); }

bool panel_renderer_t::advance_sets() {
  std::erase_if(sets_, [](const panel_set_t& set) { return set.handle.expired(); });
  rebuilt_ = static_cast<int64_t>(sets_.size()) != built_count_;
  if (rebuilt_) {
    built_count_ = static_cast<int64_t>(sets_.size());
    rebuild(gather_cells(sets_));
  }
  if (!sets_.empty()) return true;
  forget();
  suicide();
  return false;
}

}  // namespace velmo::grid

/*
 * Decides which cells and units count for two kinds of spot: given cells that accept units
 * matching a filter, and cells near the units of two filtered groups. The second kind follows its
 * units, so `contains`, `any_cell` and `accepts` call `refresh` first. That rebuilds the cells of
 * both sides and their union, and keeps them sorted, as the searches here need.
 */
#include "battle/territory/territory.h"

#include <algorithm>

#include "battle/system/system.h"
#include "battle/territory/territories.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"

namespace velmo::battle::territory {

unit_enterspot_t::unit_enterspot_t(const std::shared_ptr<unit_enterspot_t>& self, system_t::unit_filter_t filter,
                                   std::vector<grid::grid_i> cells)
    : enterspot_t(self, std::move(cells)), filter(normalised(std::move(filter))) {}

bool unit_enterspot_t::accepts(const unit::unit_t& unit) { return match_unit_filter(filter, unit); }

unit_adjacentspot_t::unit_adjacentspot_t(const std::shared_ptr<unit_adjacentspot_t>& self, system_t* system,
                                         uint32_t radius, system_t::unit_filter_t filter_a,
                                         system_t::unit_filter_t filter_b)
    : enterspot_t(self), system_(system), radius_(radius) {
  a_.filter = normalised(std::move(filter_a));
  b_.filter = normalised(std::move(filter_b));
}

bool unit_adjacentspot_t::contains(grid::grid_i c) {
  refresh();
  return points_territory_t::contains(c);
}

bool unit_adjacentspot_t::any_cell(const cell_visitor_t& visit) {
  refresh();
  return points_territory_t::any_cell(visit);
}

bool unit_adjacentspot_t::accepts(const unit::unit_t& unit) {
  refresh();
  const grid::grid_i c = unit.get_cell();
  const auto near = [c](const side_t& side) { return std::binary_search(side.cells.begin(), side.cells.end(), c); };
  // The test is crosswise: a match with filter a counts only on cells near b's units, and the
  // reverse.
  return (match_unit_filter(a_.filter, unit) && near(b_)) || (match_unit_filter(b_.filter, unit) && near(a_));
}

void unit_adjacentspot_t::refresh() {
  const uint32_t generation = system_->territories->generation;
  // A change among the units shows here only through a new generation number; until then the
  // cached cells serve.
  if (generation == seen_generation_) return;
  seen_generation_ = generation;
  gather(a_);
  gather(b_);
  cells_.clear();
  // Needs both inputs sorted. A cell within reach of both sides enters once: {1, 2} and {2, 3}
  // give {1, 2, 3}.
  std::set_union(a_.cells.begin(), a_.cells.end(), b_.cells.begin(), b_.cells.end(), std::back_inserter(cells_));
}

void unit_adjacentspot_t::gather(side_t& side) {
  side.units.clear();
  side.cells.clear();
  system_->units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (match_unit_filter(side.filter, *unit)) side.units.push_back(unit.get());
  });
  for (const unit::unit_t* unit : side.units) append_cells_within(side.cells, unit->get_cell(), radius_);
  // Units close together add the same cell repeatedly. `unique` drops only adjacent repeats, so
  // the sort must come first.
  std::sort(side.cells.begin(), side.cells.end());
  side.cells.erase(std::unique(side.cells.begin(), side.cells.end()), side.cells.end());
}

}  // namespace velmo::battle::territory

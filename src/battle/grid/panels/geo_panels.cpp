/*
 * Groups the grid's cells by terrain type and shows one solid panel set per colour given. The sets
 * live in panels_ until advance() finds the watched handle expired.
 */
#include "battle/grid/panels/geo_panels.h"

#include <map>

#include "battle/grid/grid.h"
#include "battle/grid/panels/show_panels.h"

namespace velmo::grid {
namespace {

std::map<int32_t, std::vector<grid_i>> cells_by_terrain() {
  std::map<int32_t, std::vector<grid_i>> cells;
  const std::vector<int32_t>& types = terrain_types();
  for (size_t i = 0; i < types.size(); ++i) cells[types[i]].push_back(cell_of_index(i));
  return cells;
}

}  // namespace

geo_panels_t::geo_panels_t(core::core_t& owner, std::span<const uint32_t> colours, const panel_handle_t& handle)
    : handle_(handle) {
  auto cells = cells_by_terrain();
  // The index of a colour is the terrain type it paints. With three colours, types 0 to 2 are
  // shown and cells of other types get no panel.
  for (size_t type = 0; type < colours.size(); ++type) {
    panels_.push_back(show_solid_panels_keyed(owner, colours[type], cells[static_cast<int32_t>(type)], solid_draw_key));
  }
}

void geo_panels_t::advance(const core::step_input_t&) {
  if (!handle_.expired()) return;
  panels_.clear();
  suicide();
}

}  // namespace velmo::grid

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "battle/grid/panels/panel_renderer.h"

/// Colouring cells on the ground of the map. Each call returns a handle: the panels stay while it lives, and vanish at
/// the next frame after its last copy is gone. Renderers of one style are shared, so that each colour is one batch;
/// a new one joins the owner's drawing, advancing and owned nodes. Cells outside the grid are dropped, and listing a
/// cell twice shows it once. Main thread only.
///
///     const grid::panel_handle_t reach = grid::show_solid_panels(battle, 0xFF3060FF, cells);
namespace velmo::grid {

// Draw keys of the overlays, drawn in this order below everything else of the scene's 2D list.
inline constexpr int32_t solid_draw_key = static_cast<int32_t>(0x80000001);
inline constexpr int32_t low_image_draw_key = static_cast<int32_t>(0x80000002);
inline constexpr int32_t high_image_draw_key = static_cast<int32_t>(0x80000004);

/// The battle image of the usual panel picture.
inline constexpr int32_t panel_image_id = 16;

/// Outlines of every cell.
panel_handle_t show_all_cell_lines(core::core_t& owner);
/// The list is sorted and filtered in place.
panel_handle_t show_cell_lines(core::core_t& owner, std::vector<grid_i>& cells);

panel_handle_t show_solid_panels(core::core_t& owner, uint32_t colour, std::vector<grid_i> cells);
panel_handle_t show_solid_panels_keyed(core::core_t& owner, uint32_t colour, std::vector<grid_i>& cells,
                                       int32_t draw_key);

panel_handle_t show_image_panels(core::core_t& owner, int32_t image_id, std::vector<grid_i> cells, int32_t draw_key);
panel_handle_t show_grey_image_panels(core::core_t& owner, std::vector<grid_i>& cells, int32_t draw_key);
panel_handle_t show_image_panels_high(core::core_t& owner, std::vector<grid_i> cells);
panel_handle_t show_image_panels_low(core::core_t& owner, std::vector<grid_i> cells);

/// Rings spreading from the centre cell over the cells.
panel_handle_t show_pulse_panels(core::core_t& owner, grid_i centre, std::vector<grid_i> cells);
panel_handle_t show_pulse_panels_in_place(core::core_t& owner, grid_i centre, std::vector<grid_i>& cells);

/// Every cell in the colour of its terrain type, for types 0 to n - 1. Null without colours.
panel_handle_t show_geo_panels(core::core_t& owner, std::span<const uint32_t> colours);

/// Forgets every renderer, so that the next call of each style makes a new one.
void forget_panel_renderers();

}  // namespace velmo::grid

/*
 * Draws cell outlines in two passes of different strength. rebuild() turns cells into world-space
 * segments, pre_draw() filters them by depth into visible_, and draw() sends visible_ to the
 * device, so pre_draw() must have run for the current view before draw().
 */
#include "battle/grid/panels/line_renderer.h"

#include "battle/grid/grid.h"
#include "battle/grid/panels/panel_state.h"
#include "device/graphics/state/guards.h"
#include "platform/gfx/lines.h"
#include "world/renderer/camera.h"

namespace velmo::grid {
namespace {

// As a signed key this is -2147483642, close to the lowest int32_t.
constexpr int32_t line_draw_key = static_cast<int32_t>(0x80000006);
constexpr uint32_t front_line_colour = 0x50FFFFFF;   ///< Where the ground hides nothing of it.
constexpr uint32_t hidden_line_colour = 0x10FFFFFF;  ///< Through everything.

// Both bounds are strict, so a point exactly at depth 0 or 1 is refused, as is a NaN depth.
bool within_depth(const renderer::capture_t& capture, math::Vector3 point) {
  const float depth = math::project(point, capture.view * capture.projection, capture.viewport.rect(),
                                    capture.viewport.min_z, capture.viewport.max_z)
                          .z;
  return depth > 0 && depth < 1;
}

}  // namespace

line_renderer_t::line_renderer_t(forget_t forget) : forget_(std::move(forget)) {
  drawer::node_t::set_order(line_draw_key);
}

/// Each cell's closed outline through its four corners.
void line_renderer_t::rebuild(const std::vector<grid_i>& cells) {
  segments_.clear();
  for (const grid_i c : cells) {
    const cell_t* cell = cell_at(c);
    if (!cell) continue;
    // The modulo closes the outline: after 0-1, 1-2 and 2-3 comes 3-0. Neighbouring cells each add
    // their own side along a common edge.
    for (size_t k = 0; k < quadrant_count; ++k)
      segments_.push_back({cell->corner[k], cell->corner[(k + 1) % quadrant_count]});
  }
}

void line_renderer_t::pre_draw(const graphic::view_t&) {
  const renderer::capture_t& capture = renderer::frame_capture;
  visible_.clear();
  for (const segment_t& segment : segments_) {
    // A segment with one end out of range is dropped whole, not clipped.
    if (within_depth(capture, segment[0]) && within_depth(capture, segment[1])) visible_.push_back(segment);
  }
}

void line_renderer_t::draw(const graphic::view_t&) {
  gfx::Device* device = D3D_Device();
  if (!device || visible_.empty()) return;
  panel_state_t state(gfx::Compare::Always, graphic::blend_index::alpha);
  const graphic::scoped_texture_t no_texture(0, nullptr);
  const math::Matrix to_clip = D3D_State().view * D3D_State().projection;
  // Where nothing is in front, both passes land and the two colours add to each other; behind
  // something only the fainter second pass shows.
  for (const auto& [depth_test, colour] : {std::pair{true, front_line_colour}, std::pair{false, hidden_line_colour}}) {
    state.set_depth_test(depth_test);
    for (const segment_t& segment : visible_) gfx::draw_polyline(*device, segment, to_clip, colour);
  }
}

}  // namespace velmo::grid

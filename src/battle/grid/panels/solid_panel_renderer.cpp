/*
 * Keeps one vertex list for the merged cells and draws it three times, with a different alpha,
 * blend and depth test each time. A draw overwrites the alpha in the stored vertices, so the alpha
 * of each pass is worked out from style_ and not from what the pass before left.
 */
#include "battle/grid/panels/solid_panel_renderer.h"

#include <cmath>

#include "battle/grid/panels/panel_state.h"
#include "device/graphics/state/guards.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace velmo::grid {
namespace {

namespace blend = graphic::blend_index;

/// Each pass draws the same triangles with a share of the colour's alpha: faintly through everything in front, then
/// over what lies behind, then as light.
struct solid_pass_t {
  float alpha_factor;
  int32_t blend_index;
  bool depth_test;
};
constexpr solid_pass_t solid_passes[] = {
    {0.2f, blend::alpha, false}, {0.5f, blend::alpha, true}, {0.3f, blend::additive, true}};

}  // namespace

solid_panel_renderer_t::solid_panel_renderer_t(style_t style, forget_t forget)
    : style_(style), forget_(std::move(forget)) {
  drawer::node_t::set_order(style.draw_key);
}

void solid_panel_renderer_t::rebuild(const std::vector<grid_i>& cells) {
  vertices_ = panel_vertices<solid_vertex_t>(cells, [&](math::Vector3 point, size_t) {
    return solid_vertex_t{point, style_.colour};
  });
}

void solid_panel_renderer_t::draw(const graphic::view_t&) {
  if (vertices_.empty()) return;
  // Always lets the faintest pixels through the alpha test. The state must live across the loop,
  // which changes its blend and depth test for each pass.
  panel_state_t state(gfx::Compare::Always, blend::alpha);
  const graphic::scoped_texture_t no_texture(0, nullptr);
  const auto alpha = static_cast<float>(argb::alpha(style_.colour));
  for (const solid_pass_t& pass : solid_passes) {
    // An alpha of 255 gives 51, 127 and 76 in the three passes, fractions being cut off.
    const auto pass_alpha = static_cast<uint8_t>(math::truncate(alpha * pass.alpha_factor));
    for (solid_vertex_t& vertex : vertices_) vertex.color = argb::with_alpha(vertex.color, pass_alpha);
    state.set_blend(pass.blend_index);
    state.set_depth_test(pass.depth_test);
    draw_panels(std::span<const solid_vertex_t>(vertices_));
  }
}

}  // namespace velmo::grid

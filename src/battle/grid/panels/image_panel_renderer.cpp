/*
 * Draws a picture on each listed cell in several faint layers. The constructor loads the texture,
 * rebuild() turns cells into coloured, textured vertices, and draw() sends that same list
 * repeatedly, first with the depth test and then once without. Ground that is hidden thus gets one
 * layer, and open ground all of them.
 */
#include "battle/grid/panels/image_panel_renderer.h"

#include "base/files/resource_path.h"
#include "battle/grid/panels/panel_geometry.h"
#include "battle/grid/panels/panel_state.h"
#include "device/graphics/state/guards.h"
#include "platform/image/argb.h"
#include "world/shape/image_drawer.h"

namespace velmo::grid {
namespace {

namespace blend = graphic::blend_index;

constexpr int32_t panel_mip_levels = 2;
constexpr int depth_tested_draws = 3;

/// Corners 0 to 3, then the centre.
constexpr std::array<math::Vector2, vertices_per_cell> image_coordinates = {
    {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}}};

/// A quarter of the colour's alpha, rounded up from the middle.
uint32_t image_colour(uint32_t colour) { return argb::with_alpha(colour, (argb::alpha(colour) + 1u) / 4u); }

}  // namespace

std::string image_panel_renderer_t::picture_path(int32_t image_id) {
  return GetResourcePath(ResourceKey::Picture, ImageFileNameById(image_id));
}

image_panel_renderer_t::image_panel_renderer_t(style_t style, forget_t forget)
    : style_(style), forget_(std::move(forget)), texture_(picture_path(style.image_id), panel_mip_levels) {
  drawer::node_t::set_order(style.draw_key);
  texture_.load();
}

void image_panel_renderer_t::rebuild(const std::vector<grid_i>& cells) {
  // Three tested draws and one untested make four layers, hence the quarter: alpha 128 becomes 129
  // / 4 = 32. An alpha below 3 becomes 0.
  const uint32_t colour = image_colour(style_.colour);
  vertices_ = panel_vertices<gfx::WorldVertex>(cells, [&](math::Vector3 point, size_t k) {
    return gfx::WorldVertex{point, colour, image_coordinates[k].x, image_coordinates[k].y};
  });
}

void image_panel_renderer_t::draw(const graphic::view_t&) {
  // Returns before any device state is touched; the list is also empty when cell_at knew none of
  // the cells.
  if (vertices_.empty()) return;
  // The guards must outlive the draws below; they are destroyed in reverse order at the end of the
  // function.
  panel_state_t state(gfx::Compare::Greater, blend::alpha);
  const graphic::scoped_texture_t texture(0, texture_.texture());
  const panel_sampling_t sampling;
  const std::span<const gfx::WorldVertex> vertices(vertices_);
  for (int i = 0; i < depth_tested_draws; ++i) draw_panels(vertices);
  state.set_depth_test(false);
  draw_panels(vertices);
}

}  // namespace velmo::grid

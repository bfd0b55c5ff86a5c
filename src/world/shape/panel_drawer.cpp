/*
 * Draws plain rectangles, gauges and outlines in a single colour. All are centred on their offset,
 * go from shape units to pixels through the view, and take its tint. Filled areas share one helper
 * that sets up the device state and restores it.
 */
#include "world/shape/panel_drawer.h"

#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state/guards.h"
#include "platform/gfx/lines.h"
#include "platform/gfx/scoped.h"
#include "world/drawer/screen_view.h"

namespace velmo::shape {
namespace {

void fill(const math::RectF& area, uint32_t color) {
  // With no texture bound, the area shows the bare colour.
  const graphic::scoped_texture_t texture(0, nullptr);
  // ScreenQuadDepth is shared, so the 0 applies to this fill alone.
  const gfx::Scoped depth(ScreenQuadDepth, 0.0f);
  D3D_ColorFill(area, color);
}

}  // namespace

panel_drawer_t::panel_drawer_t(math::Vector2 offset, math::Vector2 size, uint32_t color) {
  center_on(offset, size);
  set_color(color);
}

void panel_drawer_t::paint(const graphic::view_t& view) { fill(to_screen(rect(), view, round()), view.tint(color())); }

panel_gauge_drawer_t::panel_gauge_drawer_t(math::Vector2 offset, math::Vector2 size, uint32_t color) {
  center_on(offset, size);
  set_color(color);
}

void panel_gauge_drawer_t::paint(const graphic::view_t& view) {
  // The bar is cut before it is projected. The lengths in the gauge's rules therefore count in
  // shape units, whatever the zoom.
  fill(to_screen(filled_part(rect(), direction(), limitted_value()), view, round()), view.tint(color()));
}

frame_drawer_t::frame_drawer_t(math::Vector2 offset, math::Vector2 size, uint32_t color) {
  center_on(offset, size);
  set_color(color);
}

void frame_drawer_t::paint(const graphic::view_t& view) {
  gfx::Device* device = D3D_Device();
  if (!device) return;
  const math::RectF area = rect();
  // The lines run along the last row and column inside the area: one from 0 to 10 is outlined from
  // 0 to 9. The 1 is a shape unit and scales with the view.
  const auto [left, top, right, bottom] =
      to_screen({area.left, area.top, area.right - 1, area.bottom - 1}, view, round());
  // The first corner comes again at the end to close the outline.
  const math::Vector2 outline[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  const graphic::scoped_filter_t filter(graphic::texture_filter(view));
  gfx::draw_polyline(*device, outline, view.tint(color()));
}

}  // namespace velmo::shape

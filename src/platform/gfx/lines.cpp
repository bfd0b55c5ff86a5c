#include "platform/gfx/lines.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/image/argb.h"

namespace gfx {
namespace {

using math::Vector2;
using math::Vector3;
using math::Vector4;

/// Sets the states of lines, and puts the caller's back.
class LineState {
 public:
  explicit LineState(PixelState& state) : saved_(state) {
    state.cull = Cull::None;
    state.shading = Shading::Gouraud;
    state.specular = false;
    state.blend = {.enabled = true, .color = alpha_blending};
    state.alpha_test = {};
    state.fog = {};
    state.stages[0].color.op = StageOp::Disable;
    state.greyscale = {};
    state.shaders = {};
  }

 private:
  Scoped<PixelState> saved_;
};

/// A band whose alpha falls from the line to nothing one pixel away on each side. That is the share of a pixel which a
/// line of width 1 covers.
void draw_segment(Device& device, Vector3 from, Vector3 to, uint32_t color) {
  const Vector2 along = normalize(Vector2{to.x - from.x, to.y - from.y});
  const auto corner = [&](Vector3 end, float side) {
    return ScreenColorVertex{.x = end.x - along.x / 2 - along.y * side,
                             .y = end.y - along.y / 2 + along.x * side,
                             .z = end.z,
                             .color = side == 0 ? color : argb::with_alpha(color, 0)};
  };
  const std::array band{corner(from, -1), corner(to, -1),  corner(from, 0),
                        corner(to, 0),    corner(from, 1), corner(to, 1)};
  device.draw(Primitive::TriangleStrip, band);
}

/// The part of a segment in clip space that lies beyond the near plane.
std::optional<std::pair<Vector4, Vector4>> visible_part(Vector4 from, Vector4 to) {
  if (from.z < 0 && to.z < 0) return std::nullopt;
  if (from.z < 0) from = lerp(from, to, from.z / (from.z - to.z));
  if (to.z < 0) to = lerp(to, from, to.z / (to.z - from.z));
  if (!(from.w > 0 && to.w > 0)) return std::nullopt;
  return std::pair(from, to);
}

Vector3 on_screen(Vector4 point, const Viewport& viewport) {
  return project(point.xyz() / point.w, math::Matrix::identity(), viewport.rect(), viewport.min_z, viewport.max_z);
}

}  // namespace

void draw_polyline(Device& device, std::span<const Vector2> points, uint32_t argb) {
  const LineState state(device.state());
  for (size_t i = 1; i < points.size(); ++i) {
    draw_segment(device, {points[i - 1].x, points[i - 1].y, 0}, {points[i].x, points[i].y, 0}, argb);
  }
}

void draw_polyline(Device& device, std::span<const Vector3> points, const math::Matrix& transform, uint32_t argb) {
  const LineState state(device.state());
  const Viewport& viewport = device.state().viewport;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto part = visible_part(math::transform(points[i - 1], transform), math::transform(points[i], transform));
    if (part) draw_segment(device, on_screen(part->first, viewport), on_screen(part->second, viewport), argb);
  }
}

}  // namespace gfx

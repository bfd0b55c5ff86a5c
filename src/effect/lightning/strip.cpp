/*
 * Projects the whole path at once, because each rung takes its direction from both neighbours.
 * `Add` puts two vertices per point into a buffer, and `Flush` draws them as one triangle strip,
 * so points go in path order.
 */
#include "effect/lightning/strip.h"

#include <algorithm>
#include <utility>

#include "device/graphics/application.h"

ScreenStrip::ScreenStrip(std::span<const math::Vector3> path) : point_count_(path.size()) {
  for (size_t i = 0; i < path.size(); ++i) points_.at(i) = BillboardCamera.Project(path[i]);
}

bool ScreenStrip::Add(size_t index, const Rung& rung) {
  const ScreenPoint& point = points_[index];
  if (point.behind) {
    Flush();
    return false;
  }
  const ScreenPoint& previous = points_[index == 0 ? 0 : index - 1];
  const ScreenPoint& next = points_[std::min(index + 1, point_count_ - 1)];
  const math::Vector3 heading = normalize(next.pixel - previous.pixel);
  // A quarter turn of the heading, scaled to pixels: rhw 0.1, focal 800 and half width 0.5 give
  // 40.
  const math::Vector2 side =
      math::Vector2{-heading.y, heading.x} * (point.rhw * BillboardCamera.focal * rung.half_width);
  vertices_[vertex_count_++] = point.Vertex(side, rung.color, rung.u_left, rung.v);
  vertices_[vertex_count_++] = point.Vertex(-side, rung.color, rung.u_right, rung.v);
  return true;
}

void ScreenStrip::Flush() {
  constexpr size_t two_rungs = 4;
  // The count is reset even when nothing is drawn, so a lone rung is dropped.
  const std::span<const gfx::ScreenFogVertex> vertices(vertices_.data(), std::exchange(vertex_count_, 0));
  if (vertices.size() >= two_rungs && D3D_Device()) D3D_Device()->draw(gfx::Primitive::TriangleStrip, vertices);
}

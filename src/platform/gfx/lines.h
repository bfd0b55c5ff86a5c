#pragma once

#include <cstdint>
#include <span>

#include "platform/gfx/device.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

/// Antialiased lines, one pixel wide, through a row of points. They are untextured and alpha-blended, heed the depth,
/// stencil and scissor states, and leave the state as it was. A line covers its first point and stops short of its
/// last, so a closed outline has no doubled corner.
namespace gfx {

/// The points are in pixels of the target.
void draw_polyline(Device& device, std::span<const math::Vector2> points, uint32_t argb);

/// The matrix takes the points to clip space, as world * view * projection does.
void draw_polyline(Device& device, std::span<const math::Vector3> points, const math::Matrix& transform, uint32_t argb);

}  // namespace gfx

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/convert.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

// Widgets measure in back-buffer pixels. A size is a `math::Vector2`, whose x is the width.
namespace menu2 {

enum class Orientation { Vertical = 0, Horizontal };
inline constexpr Orientation both_orientations[] = {Orientation::Vertical, Orientation::Horizontal};

/// In the order of a grid menu's scroll arrows.
enum class Arrow { Up = 0, Left, Down, Right };
inline constexpr Arrow all_arrows[] = {Arrow::Up, Arrow::Left, Arrow::Down, Arrow::Right};

/// The component of a point or size that runs in this direction.
constexpr float& Along(math::Vector2& v, Orientation axis) { return axis == Orientation::Vertical ? v.y : v.x; }
constexpr float Along(const math::Vector2& v, Orientation axis) { return axis == Orientation::Vertical ? v.y : v.x; }
constexpr float Across(const math::Vector2& v, Orientation axis) { return axis == Orientation::Vertical ? v.x : v.y; }

inline int32_t RoundHalfAway(float value) { return math::truncate(std::round(value)); }

/// Adds a half and cuts towards zero, so negative values come out one higher than the nearest integer.
constexpr int32_t RoundPixel(float value) { return math::truncate(value + 0.5f); }

/// The place of a vertex that lies on the edge between two pixels.
constexpr float Snap(float coordinate) { return static_cast<float>(RoundPixel(coordinate)) - 0.5f; }

constexpr math::Vector2 ToVector(math::Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
constexpr math::Vector2 ToVector(math::Size s) { return {static_cast<float>(s.width), static_cast<float>(s.height)}; }

constexpr math::RectF RectAt(math::Vector2 origin, math::Vector2 size) {
  return {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
}

constexpr math::Vector2 SizeOf(const math::RectF& r) { return {r.width(), r.height()}; }
constexpr math::Vector2 CentreOf(const math::RectF& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

/// Its width or height is not positive where the two share nothing in that direction.
constexpr math::RectF Overlap(const math::RectF& a, const math::RectF& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

/// The right and bottom edges lie outside.
constexpr bool Contains(const math::RectF& r, math::Vector2 p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace menu2

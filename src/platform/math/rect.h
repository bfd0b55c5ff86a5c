#pragma once

#include <algorithm>
#include <cstdint>

/// Geometry in whole pixels. The origin is the top left corner.
namespace math {

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  bool operator==(const Point&) const = default;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const Size&) const = default;
};

/// The right and bottom edges lie just outside the rectangle.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  static constexpr Rect at(Point origin, Size size) {
    return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
  }

  constexpr int32_t width() const { return right - left; }
  constexpr int32_t height() const { return bottom - top; }
  constexpr Point origin() const { return {left, top}; }
  constexpr Size size() const { return {width(), height()}; }
  constexpr bool empty() const { return right <= left || bottom <= top; }
  constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr Rect moved_by(Point p) const { return {left + p.x, top + p.y, right + p.x, bottom + p.y}; }

  bool operator==(const Rect&) const = default;
};

/// A rectangle whose edges may lie between pixels.
struct RectF {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static constexpr RectF from(const Rect& r) {
    return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
            static_cast<float>(r.bottom)};
  }

  constexpr float width() const { return right - left; }
  constexpr float height() const { return bottom - top; }
  constexpr RectF moved_by(float x, float y) const { return {left + x, top + y, right + x, bottom + y}; }

  bool operator==(const RectF&) const = default;
};

/// What two rectangles share; all zero when they do not overlap.
constexpr Rect intersection(const Rect& a, const Rect& b) {
  const Rect shared{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
  return shared.empty() ? Rect{} : shared;
}

}  // namespace math

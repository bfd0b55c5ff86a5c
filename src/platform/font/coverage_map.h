#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/rect.h"

namespace platform {

/// A picture of how much ink covers each pixel: 0 is none, 255 all of it.
class CoverageMap {
 public:
  static constexpr uint8_t full = 255;

  CoverageMap() = default;
  explicit CoverageMap(math::Size size) : size_(size), pixels_(static_cast<size_t>(size.width) * size.height) {}

  math::Size size() const { return size_; }

  std::span<uint8_t> row(int y) { return std::span(pixels_).subspan(row_start(y), size_.width); }
  std::span<const uint8_t> row(int y) const { return std::span(pixels_).subspan(row_start(y), size_.width); }

  /// Adds ink to a pixel. Outside the picture nothing happens.
  void cover(math::Point point, uint8_t coverage) {
    if (!math::Rect::at({}, size_).contains(point)) return;
    uint8_t& pixel = row(point.y)[point.x];
    pixel = std::max(pixel, coverage);
  }

  void fill(const math::Rect& area, uint8_t coverage) {
    const math::Rect inside = math::intersection(area, math::Rect::at({}, size_));
    for (int y = inside.top; y < inside.bottom; ++y) {
      std::ranges::fill(row(y).subspan(inside.left, inside.width()), coverage);
    }
  }

 private:
  size_t row_start(int y) const { return static_cast<size_t>(y) * size_.width; }

  math::Size size_;
  std::vector<uint8_t> pixels_;
};

}  // namespace platform

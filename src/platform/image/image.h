#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/rect.h"

namespace platform {

/// A picture in memory: ARGB pixels, not premultiplied, row by row from the top with no padding.
/// image_file.h reads and writes it; image_filters.h scales it.
class Image {
 public:
  Image() = default;

  /// A negative width or height counts as 0.
  explicit Image(math::Size size, uint32_t fill = 0);

  /// `pixels` holds exactly width × height values.
  Image(math::Size size, std::vector<uint32_t> pixels);

  math::Size size() const { return size_; }
  int32_t width() const { return size_.width; }
  int32_t height() const { return size_.height; }
  math::Rect bounds() const { return math::Rect::at({}, size_); }
  bool empty() const { return pixels_.empty(); }

  std::span<uint32_t> pixels() { return pixels_; }
  std::span<const uint32_t> pixels() const { return pixels_; }
  std::span<uint32_t> row(int32_t y) { return pixels().subspan(index(0, y), size_.width); }
  std::span<const uint32_t> row(int32_t y) const { return pixels().subspan(index(0, y), size_.width); }
  uint32_t& at(int32_t x, int32_t y) { return pixels_[index(x, y)]; }
  uint32_t at(int32_t x, int32_t y) const { return pixels_[index(x, y)]; }

  /// A copy of one area. Whatever part of it lies outside this picture is transparent black.
  Image cropped(const math::Rect& area) const;

  // These two replace pixels without blending, and leave out what falls outside this picture.
  void paste(const Image& source, math::Point position);
  void fill(const math::Rect& area, uint32_t colour);

  bool operator==(const Image&) const = default;

 private:
  size_t index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * size_.width + x; }

  math::Size size_;
  std::vector<uint32_t> pixels_;
};

}  // namespace platform

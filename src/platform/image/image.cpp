/*
 * Keeps a picture's pixel count equal to its width times its height, and copies or fills areas
 * after cutting them to the bounds, so row spans stay inside the pixels.
 */
#include "platform/image/image.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform {

// Relies on size_ being declared before pixels_: index(0, height) uses the clamped width to count
// the pixels.
Image::Image(math::Size size, uint32_t fill)
    : size_{std::max(size.width, 0), std::max(size.height, 0)}, pixels_(index(0, size_.height), fill) {}

Image::Image(math::Size size, std::vector<uint32_t> pixels) : size_(size), pixels_(std::move(pixels)) {
  if (size.width < 0 || size.height < 0 || pixels_.size() != index(0, size.height)) {
    throw std::invalid_argument("the pixels do not match the image's size");
  }
}

Image Image::cropped(const math::Rect& area) const {
  Image part(area.size());
  // The negated corner moves the area to the origin: for an area at (10, 5), the pixel (10, 5)
  // lands on (0, 0).
  part.paste(*this, {-area.left, -area.top});
  return part;
}

void Image::paste(const Image& source, math::Point position) {
  // Ruled out first, so that a far-away position cannot overflow below.
  if (position.x >= width() || position.y >= height()) return;
  const math::Rect area = math::intersection(bounds(), math::Rect::at(position, source.size()));
  for (int32_t y = area.top; y < area.bottom; ++y) {
    std::ranges::copy(source.row(y - position.y).subspan(area.left - position.x, area.width()), &at(area.left, y));
  }
}

void Image::fill(const math::Rect& area, uint32_t colour) {
  const math::Rect inside = math::intersection(bounds(), area);
  for (int32_t y = inside.top; y < inside.bottom; ++y) std::fill_n(&at(inside.left, y), inside.width(), colour);
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/image.h"
#include "platform/math/rect.h"

namespace platform {

/// How a picture is brought to another size.
enum class ImageFilter : uint32_t {
  None = 1,    ///< Not scaled: cut off, or padded with transparent black, at the right and the bottom.
  Point = 2,   ///< The nearest pixel.
  Linear = 3,  ///< The mean of the covered pixels when shrinking, an interpolation when enlarging.
};

Image resized(const Image& image, math::Size size, ImageFilter filter);

/// The picture followed by ever smaller copies, each half the size of the one before: `levels` in all, or fewer when
/// 1 × 1 is reached first. 0 asks for every level.
std::vector<Image> mip_chain(Image image, uint32_t levels);

/// Makes every pixel that equals `key`, alpha included, transparent black. A key of 0 means none.
void apply_colour_key(Image& image, uint32_t key);

}  // namespace platform

#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/image/argb.h"

namespace menu2 {

/// A channel outside 0 to 255 becomes 255, a negative one too.
constexpr uint32_t MakeColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  const auto limited = [](int32_t channel) { return std::min(static_cast<uint32_t>(channel), 255u); };
  return argb::pack(limited(alpha), limited(red), limited(green), limited(blue));
}

/// `alpha` runs from 0 to 1.
constexpr uint32_t SetColorAlpha(uint32_t colour, float alpha) {
  return argb::with_alpha(colour, argb::channel_byte(alpha));
}

/// Multiplies the colour's own alpha.
constexpr uint32_t FadeColor(uint32_t colour, float factor) {
  return SetColorAlpha(colour, static_cast<float>(argb::alpha(colour)) / 255 * factor);
}

}  // namespace menu2

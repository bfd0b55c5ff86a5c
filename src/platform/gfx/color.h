#pragma once

#include <cstdint>

namespace gfx {

/// A colour of lights and materials, whose channels may exceed 1. All other colours are packed as 0xAARRGGBB.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  static constexpr Color from_argb(uint32_t argb) {
    const auto channel = [argb](int shift) { return static_cast<float>(argb >> shift & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), channel(24)};
  }

  bool operator==(const Color&) const = default;
};

}  // namespace gfx

#pragma once

#include <cstdint>

/// Colours packed into 32 bits: alpha in the top byte, then red, green and blue.
namespace argb {

constexpr uint32_t alpha_mask = 0xFF000000;
constexpr uint32_t rgb_mask = 0x00FFFFFF;

constexpr uint32_t transparent = 0x00000000;
constexpr uint32_t black = 0xFF000000;
constexpr uint32_t white = 0xFFFFFFFF;

constexpr uint8_t alpha(uint32_t colour) { return static_cast<uint8_t>(colour >> 24); }
constexpr uint8_t red(uint32_t colour) { return static_cast<uint8_t>(colour >> 16); }
constexpr uint8_t green(uint32_t colour) { return static_cast<uint8_t>(colour >> 8); }
constexpr uint8_t blue(uint32_t colour) { return static_cast<uint8_t>(colour); }

/// Only the low byte of each channel counts.
constexpr uint32_t pack(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return (alpha & 0xFF) << 24 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

constexpr uint32_t with_alpha(uint32_t colour, uint32_t alpha) { return (colour & rgb_mask) | (alpha & 0xFF) << 24; }

/// A channel from 0 to 1 as a byte, rounded half up in single precision: 0 from 0 down and for NaN, 255 from 1 up.
constexpr uint8_t channel_byte(float unit) {
  if (!(unit > 0)) return 0;
  if (unit >= 1) return 255;
  return static_cast<uint8_t>(unit * 255 + 0.5f);
}

}  // namespace argb

#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/image/argb.h"
#include "platform/math/convert.h"
#include "platform/math/vector.h"

// Tracks and gradients work on colours as red, green, blue and alpha from 0 to 1.

constexpr float full_channel = 255;

constexpr math::Vector4 ToChannels(uint32_t color) {
  const auto unit = [](uint8_t channel) { return channel * (1 / full_channel); };
  return {unit(argb::red(color)), unit(argb::green(color)), unit(argb::blue(color)), unit(argb::alpha(color))};
}

/// Each channel is limited to its range, and rounded.
constexpr uint32_t FromChannels(math::Vector4 channels) {
  const auto byte = [](float channel) { return math::saturate<uint8_t>(channel * full_channel + 0.5f); };
  return argb::pack(byte(channels.w), byte(channels.x), byte(channels.y), byte(channels.z));
}

/// The colour with its alpha multiplied by `factor`, cut towards zero and limited to its range.
constexpr uint32_t FadeAlpha(uint32_t color, double factor) {
  return argb::with_alpha(color, math::saturate<uint8_t>(argb::alpha(color) * factor));
}

/// The same in whole numbers: `ScaleAlpha(color, 1, 3)` has a third of the alpha.
constexpr uint32_t ScaleAlpha(uint32_t color, uint32_t numerator, uint32_t denominator = 255) {
  return argb::with_alpha(color, std::min(argb::alpha(color) * numerator / denominator, 255u));
}

constexpr uint32_t HalfAlpha(uint32_t color) { return ScaleAlpha(color, 1, 2); }

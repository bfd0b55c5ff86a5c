/*
 * Packs float colours into 32-bit ARGB, multiplies packed colours by their alpha, and turns hue,
 * saturation and lightness into RGB. The functions share no state and can be called in any order.
 */
#include "device/graphics/colours.h"

#include <algorithm>
#include <cmath>

#include "platform/image/argb.h"
#include "platform/math/angle.h"
#include "platform/math/convert.h"

uint32_t ColorToARGB(const gfx::Color& colour) {
  const auto byte = [](float channel) { return math::truncate_unsigned(channel * 255); };
  return argb::pack(byte(colour.a), byte(colour.r), byte(colour.g), byte(colour.b));
}

// The integer division rounds down: at alpha 128 a channel of 200 becomes 100. Alpha 255 changes
// nothing, and alpha 0 clears the colour.
uint32_t PremultiplyAlpha(uint32_t colour) {
  const uint32_t alpha = argb::alpha(colour);
  return argb::pack(alpha, argb::red(colour) * alpha / 255, argb::green(colour) * alpha / 255,
                    argb::blue(colour) * alpha / 255);
}

namespace velmo::graphic {
namespace {

constexpr float sixth_turn = math::pi / 3;

/// Around the colour wheel a channel rises for a sixth, stays high for two, falls for one and stays low for two.
float channel_at(float hue, float low, float high) {
  // `fmod` keeps the sign of the hue, so a negative one still needs a full turn added.
  hue = std::fmod(hue, math::two_pi);
  if (hue < 0) hue += math::two_pi;
  if (hue < sixth_turn) return low + (high - low) * hue / sixth_turn;
  if (hue < math::pi) return high;
  if (hue < 4 * sixth_turn) return low + (high - low) * (4 * sixth_turn - hue) / sixth_turn;
  return low;
}

}  // namespace

gfx::Color hsl_to_rgb(float hue, float saturation, float lightness, float alpha) {
  lightness = std::clamp(lightness, 0.0f, 1.0f);
  saturation = std::min(saturation, 1.0f);
  if (saturation <= 0) return {lightness, lightness, lightness, alpha};
  // `high` and `low` lie equally far from the lightness: 0.25 at full saturation gives 0.5 and 0.
  // Red and blue read the same curve as green, a third of a turn ahead and behind.
  const float high = lightness <= 0.5f ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  const float low = 2 * lightness - high;
  return {channel_at(hue + 2 * sixth_turn, low, high), channel_at(hue, low, high),
          channel_at(hue - 2 * sixth_turn, low, high), alpha};
}

}  // namespace velmo::graphic

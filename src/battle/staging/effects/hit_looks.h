#pragma once

#include <cstdint>

#include "battle/staging/effects/handler.h"

// The hits of the handlers whose look is more than a call fits in a row, or is one body for several codes.
namespace velmo::battle::looks {

/// Balls of fire that burst out in all directions to the scale.
void explosion(const effect_at_t& at);

/// A cut across the screen at the angle, with sparks flying and rings.
struct cut_t {
  uint32_t color;   ///< Of the cut, ARGB.
  uint32_t glow;    ///< Under the cut, and of the rings.
  uint32_t sparks;  ///< Of the sparks.
  float stretch;    ///< Of the cut.
  float spread;     ///< How far the sparks fly, times the scale.
  int count;        ///< Of the sparks.
};
void cut(const effect_at_t& at, const cut_t& look);

/// The angle of a knife hit from "angle" in degrees: a negative one counts from a full turn, and a mark that lies the
/// other way round (a negative direction) mirrors it. Radians.
float knife_angle(float degrees, float direction);

/// Thunder that strikes the mark, with its crack and rumble.
void thunder_strike(const effect_at_t& at, int count, float size, bool blue, bool diamond);

}  // namespace velmo::battle::looks

#pragma once

#include <cstdint>

#include "battle/staging/effects/handler.h"

// The looks of the handlers that make more than one call fits in a row, or share one body between codes.
namespace velmo::battle::looks {

/// Balls of fire that burst out in all directions to the scale.
void explosion(const effect_at_t& at);

/// A puff of smoke a quarter of the scale up, and a smaller one beside it.
void smoke_puffs(const effect_at_t& at);
/// A ring of dust that rolls out from the mark, already 0.4 s on its way.
void smoke_column(const effect_at_t& at);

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

/// An arrow that flies from the origin over the midpoint, raised by the height, to the mark.
void arc_arrow(const effect_at_t& at, float beam_width, int impact_level);

}  // namespace velmo::battle::looks

/*
 * Makes the two short-lived pieces of an arrow's wake, a speed line and a cone, each set up in one
 * chain and left to run by itself.
 */
#include "effect/battle/missiles/arrow_wind.h"

#include "effect/battle/basic/speed_line.h"
#include "effect/kit/kit.h"

using namespace efEffect;

// The direction is turned round, so the line streams against the flight.
Particle SpawnArrowSpeedLine(Vector3 position, Vector3 direction, uint32_t color, float radius, float size) {
  return SpawnSpeedLine(position, -direction, color, radius, size, Slot::Additive, Seconds(0.14, 0.21));
}

Model SpawnArrowCone(Vector3 position, Vector3 direction, uint32_t color, float size) {
  // The starting scale has only a height, so the tube opens from no width. At size 4 its growth is
  // 2 across and 12 along the way.
  return RingModel("effect09", Slot::Additive, 0.225, {1, 20, 0.9f})
      .at(position)
      .along(direction)
      .rotation(RandomTurn())
      .uv({0, 0.98f, 3, 0})
      .colors(with_alpha(color, 150), with_alpha(color, 100))
      .gradient(0xFFFFFF, 0x1E91FF)
      .scale(Up(size))
      .grow(Vector3{0.5f, 3, 0.5f} * size, EaseSqrt)
      .fade(0.35f, 0.4f);
}

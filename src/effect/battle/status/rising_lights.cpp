/*
 * Both effects build their lights with one helper, then give each its own climb and a start 0.01 s
 * after the one before. Everything is made within the call.
 */
#include "effect/battle/status/rising_lights.h"

#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr double stagger = 0.01;

Particle Light(Vector3 position, uint32_t color, float size, double lifetime) {
  const float width = Between(0.2f, 0.4f) * size;
  return Quad("ball_02", Slot::Additive, lifetime)
      .at(position)
      .size(width, 2 * width)
      .color(ScaleAlpha(color, 3, 5))
      .fade(0.1f, 0.7f);
}

}  // namespace

void SpawnSparkle(Vector3 position, uint32_t color, float size, double delay) {
  for (int i = 0; i < 30; ++i) {
    // An evenly drawn radius crowds the lights toward the middle, unlike RandomInDisc below.
    Light(position + RandomOnCircle(Between(0, size)), color, size, 0.7)
        .move_by(Up(Between(6, 7.5f) * size), EaseSquare)
        .swell(3)
        .delay(delay + stagger * i);
  }
}

void SpawnRisingBallDisc(Vector3 position, uint32_t color, float size) {
  for (int i = 0; i < 120; ++i) {
    Light(position + RandomInDisc(size), ScaleAlpha(color, argb::alpha(color)), size, 1)
        .move_by(Up(Between(1, 1.25f) * size))
        .delay(stagger * i);
  }
  PlaySe("ef077b");
}

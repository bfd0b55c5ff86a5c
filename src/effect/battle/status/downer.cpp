/*
 * Shows weakening and binding effects: falling streaks, crosses, webs and rings. CDowner is the
 * one emitter defined here and makes its streaks over time; the other functions spawn their
 * particles at once and order them by delays.
 */
#include "effect/battle/status/downer.h"

#include <cmath>

#include "effect/battle/basic/concentrate.h"
#include "effect/battle/basic/rings.h"
#include "effect/kit/kit.h"

using namespace efEffect;

CDowner::CDowner(float height, float scale, Vector3 position, uint32_t color)
    : pos_(position), height_(height), scale_(scale), color_(color) {
  PlaySounds({"ef064", "ef098"});
}

bool CDowner::Update(double dt) {
  constexpr int streak_count = 60;
  for (Tick tick : Every(0.015, dt)) {
    EmitStreak();
    // Returning at the sixtieth streak, after about 0.9 s, also drops any ticks left in a long
    // frame, so the count is exact.
    if (++emitted_ == streak_count) return false;
  }
  return true;
}

void CDowner::EmitStreak() const {
  const float size = Between(0.4f, 0.8f) * scale_;
  const float reach = Between(0.3f, 1) * scale_;
  const float azimuth = RandomAngle();
  const float top = Between(3, 3.5f) * height_;
  const float bottom = Between(1, 1.5f) * height_;
  const Vector3 from = pos_ + OnCircle(azimuth, reach) + Up(top);
  // The same azimuth with a smaller radius lets the rain narrow as it falls. With a height_ of 3
  // it runs from 9 to 10.5 above the position to 3 to 4.5 below it.
  const Vector3 to = pos_ + OnCircle(azimuth, 0.75f * reach) - Up(bottom);
  Streak("ball_02", Slot::Blended, 0.8, from, to).size(0.4f * size, 2 * size).color(color_).fade(0.2f, 0.8f);
}

CDowner& SpawnDownerCrosses(Vector3 position, float size) {
  constexpr int count = 40;
  for (int i = 0; i < count; ++i) {
    const float u = static_cast<float>(i) / count;
    const Vector3 around = RandomInDisc(1.3f * size);
    // The crosses sink with u: the first appear 2.56 to 4.8 sizes up, the last about 0.4 to 2.1.
    const float lowering = 1 - 0.7f * u + Between(-0.2f, 0.2f);
    const float height = lowering * Between(3.2f, 4) * size;
    Quad("cross_01", Slot::Additive, 0.3)
        .at(position + around + Up(height))
        .size(Between(0.15f, 0.3f) * size)
        .rotation(pi / 4)
        .color(0xB46464C8)
        .fade(0.4f, 0.6f)
        .on_top()
        .delay(0.02 * i);
  }
  // The rain has no delay and starts along with the first cross. Its height is fixed at 3, and
  // only its breadth follows the size.
  return SpawnEffect<CDowner>(3.0f, size + 1, position, 0xC86464C8);
}

void SpawnSpiderWebs(Vector3 position, float size) {
  for (int i = 0; i < 5; ++i) {
    const double delay = 0.07 * i;
    Quad("s_spiderweb", Slot::Additive, 0.7)
        .at(position)
        .rotation(RandomTurn() - pi)
        .color(0x64FFFFFF)
        .grow(Between(0.8f, 1.2f) * 1.5f * size, EaseSqrt)
        .fade(0, 0.8f)
        .on_top()
        .delay(delay);
    // Webs 0, 2 and 4 sound, at 0, 0.14 and 0.28 s.
    if (i % 2 == 0) PlaySounds({"ef044"}, delay);
  }
  PlaySe("ef048");
}

void SpawnSpiderWebBind(Vector3 position, float size) {
  constexpr uint32_t sky = argb::pack(100, 135, 205, 235);
  for (const double delay : {0.0, 0.08}) {
    SpawnRing(sky, Slot::Additive, 0.4, "circle_11", position, 2 * size).delay(delay);
  }
  SpawnRing(0x28FFFFFF, Slot::Additive, 0.6, "s_spiderweb", position, 8 * size);
  SpawnEffect<CConcentrate>(position, 0x786464C8, Slot::Additive, 0.15, 0.005, 8 * size, 0.2f);
  SpawnSpiderWebs(position, size);
}

void SpawnConvergingRings(Vector3 position, float size) {
  for (int i = 0; i < 3; ++i) {
    Flat("circle_17", Slot::Additive, 2.0)
        .at(position + Up(0.25f * size * i))
        .size(size)
        .color(0xFF643296)
        .path({SpiralVec3, EaseHoldFall, {2 * size, two_pi * i / 3, two_pi}})
        .grow(0, EaseLateRise)
        .fade(0.2f, 1.0f);
  }
  PlaySe("ef075");
  for (const double delay : {0.15, 0.3}) PlaySounds({"ef075b"}, delay);
  PlaySounds({"ef098", "ef103"}, 1.3);
}

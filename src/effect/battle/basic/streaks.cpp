/*
 * Makes streaks that shoot out of a point or rise around it. A Burst gathers what its streaks
 * share; the burst functions fill one, call Scatter or Fan on it and drop it, and both send each
 * streak through Emit. Rising streaks swap black for the next colour of a cycle that is shared by
 * all callers and runs on between calls.
 */
#include "effect/battle/basic/streaks.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "effect/battle/basic/puffs.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

/// What the streaks of a burst have in common.
struct Burst {
  std::string_view texture;
  Vector3 position;
  uint32_t color;
  float spread;
  // Stretches the lives and the scatter of the start times, but not `delay`.
  double base_time;
  double delay;

  /// It starts as a short, broad stroke and ends long and thin. It flies against `axis`.
  Particle Emit(Vector3 axis, float start_width, float end_length) const {
    // With a base_time of 2 a streak lives 0.7 s and starts up to 0.1 s late, so a burst does not
    // appear all at once.
    return Streak(texture, Slot::Additive, 0.35 * base_time, axis)
        .at(position)
        .color(color)
        .size(start_width, 0)
        .grow({start_width / 3, end_length})
        .move_by(axis * (Between(-1.2f, -1.8f) * spread))
        .delay(delay + Seconds(0, 0.05) * base_time)
        .on_top();
  }

  void Scatter(int count, float stroke, float length_factor) const {
    for (int i = 0; i < count; ++i) {
      const float width = Between(1.4f, 2.1f) * stroke;
      const float length = Between(0.4f, 0.6f) * spread * length_factor;
      Emit(RandomDirection(), width, length).fade(0, 0.8f);
    }
  }

  /// In the plane of the x axis and `second_axis`.
  void Fan(int count, float breadth, Vector3 second_axis) const {
    for (int i = 0; i < count; ++i) {
      // The second axis must be a unit vector square to x. Sine and cosine then give a unit
      // direction, so streaks at all angles fly equally far on average.
      const float angle = RandomTurn();
      const float length = Between(0.8f, 1.2f) * spread;
      Emit(Vector3{std::sin(angle), 0, 0} + second_axis * std::cos(angle), 0.21f * length * breadth, length).fade();
    }
  }
};

Particle SparkBall(Vector3 position, uint32_t color, float rotation, double lifetime) {
  return Quad("spark_ball", Slot::Additive, lifetime).at(position).color(color).rotation(rotation).on_top();
}

}  // namespace

Particle SpawnSparkStreak(Vector3 position, uint32_t color, float width, float height, float rotation, float end_anchor,
                          double lifetime) {
  // The picture is the left quarter of the texture. Growth and anchor share a curve, so stretch
  // and slide stay in step.
  return SparkBall(position, color, rotation, lifetime)
      .uv({0, 0, 0.25f, 1})
      .size(0.7f * width, 0.7f * height)
      .grow({width, height}, EaseSqrt)
      .anchor_to({0, end_anchor}, EaseSqrt)
      .fade(0.1f, 0.8f);
}

Particle SpawnSparkStreakShrink(Vector3 position, uint32_t color, float width, float height, float rotation,
                                float start_anchor, double lifetime) {
  // The swapped v coordinates turn the picture upside down compared with SpawnSparkStreak. It
  // shrinks early and slides late, as the two curves differ.
  return SparkBall(position, color, rotation, lifetime)
      .uv({0, 1, 0.25f, 0})
      .size(width, height)
      .swell(0.4f, EaseSqrt)
      .anchor(0, start_anchor)
      .anchor_to({0, 0.4f}, EaseSquare)
      .fade(0.2f, 0.9f);
}

void SpawnHitStreaks(Vector3 position, uint32_t color, float stroke, float spread, double base_time, double delay) {
  Burst{"hit2", position, color, spread, base_time, delay}.Scatter(12, stroke, 1);
}

void SpawnSparkBurst(Vector3 position, uint32_t color, float stroke, float spread, int count, double base_time,
                     double delay) {
  // For the same stroke and spread these are half as broad as hit streaks and 1.7 times as long.
  Burst{"ball_03", position, color, spread, base_time, delay}.Scatter(count, 0.5f * stroke, 1.7f);
}

void SpawnStreaksHorizontal(Vector3 position, uint32_t color, float spread, int count, float breadth, double base_time,
                            double delay) {
  Burst{"hit2", position, color, spread, base_time, delay}.Fan(count, breadth, {0, 0, 1});
}

void SpawnStreaksVertical(Vector3 position, uint32_t color, float spread, int count, float breadth, double base_time,
                          double delay) {
  Burst{"hit2", position, color, spread, base_time, delay}.Fan(count, breadth, Up());
}

void SpawnRisingStreak(Vector3 position, uint32_t color, float scale) {
  const float size = Between(0.4f, 0.8f) * scale;
  const Vector3 outward = RandomOnCircle(Between(0.5f, 0.8f) * scale);
  const Vector3 start = position + outward + Up(Between(0, 0.5f) * scale);
  const Vector3 aim = position + outward * 1.25f + Up(Between(1, 1.5f) * scale);
  // The factor of 1.8 carries the end past the aim: from a height of 0.2 with an aim of 1.2 it
  // reaches 2.
  Streak("ball_02", Slot::Additive, 0.4, start, lerp(start, aim, 1.8f))
      .size(0.8f * size, 2 * size)
      .color(RainbowIfBlack(color))
      .fade(0.3f, 0.7f);
}

void SpawnRainbowRise(Vector3 position, float scale) {
  // Neither colour is black, so these two leave the rainbow cycle where it is.
  SpawnRisingStreak(position, 0x963232C8, scale);
  SpawnRisingStreak(position, 0x64643296, scale);
  for (int i = 0; i < 6; ++i) {
    SpawnGlowPuff(position + RandomOnCircle(scale), i % 2 == 0 ? 0x5A3232C8 : 0x3C643296, 0.3f * scale, 1);
  }
}

uint32_t RainbowCycle::Next(uint32_t color) {
  constexpr std::array<uint32_t, 7> rainbow{0xC83232, 0xC86432, 0x969632, 0x32C832, 0x5FBEFF, 0x3232C8, 0x643296};
  // The exchange returns the old index and stores the next one, with 0 after 6. The table has no
  // alpha, so the caller's is put in.
  return argb::with_alpha(rainbow[std::exchange(next_, (next_ + 1) % rainbow.size())], argb::alpha(color));
}

uint32_t RainbowIfBlack(uint32_t color) {
  // The one static cycle makes effects that run together take turns. Alpha is ignored in the test:
  // 0x80000000 counts as black, and on the first call becomes 0x80C83232.
  static RainbowCycle rainbow;
  return color & argb::rgb_mask ? color : rainbow.Next(color);
}

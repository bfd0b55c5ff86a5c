/*
 * A rising column is made on two clocks, a slow one for the cones and a fast one for the sparks,
 * and the count of sparks ends it. The two colour cycles are shared by all columns, so a new one
 * goes on from the colour where the last stopped.
 */
#include "effect/battle/status/upper.h"

#include "effect/battle/basic/streaks.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

// They run for as long as the program does, each by itself.
RainbowCycle cone_rainbow, spark_rainbow;

}  // namespace

// The scale multiplies heights, so a 0 taken literally would flatten the column.
CUpper::CUpper(float size, Vector3 position, uint32_t color, float scale, bool with_sound, Slot slot)
    : pos_(position), size_(size), color_(color), scale_(scale == 0 ? 1 : scale), slot_(slot) {
  if (with_sound) PlaySounds({"ef064", "ef109", "ef802"});
}

bool CUpper::Update(double dt) {
  constexpr int spark_total = 60;
  for (Tick tick : Every(0.05, dt)) EmitCone();
  for (Tick tick : Every(0.005, dt)) {
    EmitSpark();
    if (++sparkCount_ == spark_total) return false;
  }
  return true;
}

// Black adds no light in the additive slot, which leaves it free to ask for the rainbow. In
// another slot it stays black.
bool CUpper::Rainbow() const { return slot_ == Slot::Additive && (color_ & argb::rgb_mask) == 0; }

void CUpper::EmitCone() const {
  const uint32_t color = Rainbow() ? cone_rainbow.Next(color_) : color_;
  const float rotation = RandomTurn();
  RingModel("effect09", slot_, 0.3, {1.5f, 12, 1})
      .at(pos_)
      .scale({0.7f * size_, 4 * size_ * scale_, 0.7f * size_})
      .rotation(rotation)
      .colors(with_alpha(color, 0), FadeAlpha(color, 0.8))
      .uv({0, 0, 3, 1})
      .grow({size_, 0, size_})
      .turn_by(pi / 20)
      .fade(0.2f, 0.6f);
}

void CUpper::EmitSpark() const {
  const uint32_t color = Rainbow() ? spark_rainbow.Next(color_) : color_;
  const float length = Between(0.4f, 0.8f) * size_;
  const float distance = Between(0.3f, 1) * size_;
  const float azimuth = RandomAngle();
  const Vector3 start = pos_ + OnCircle(azimuth, distance);
  // The same azimuth at 1.25 of the distance makes the sparks lean outward as they climb.
  const Vector3 aim = pos_ + OnCircle(azimuth, 1.25f * distance) + Up(Between(1, 1.5f) * size_ * scale_);
  // This point lies three times as far from the start as the aim: from distance 1 it is 1.75 out.
  Streak("ball_02", slot_, 0.3, start, aim + (aim - start) * 2)
      .size(0.6f * length, 2 * length)
      .color(color)
      .fade(0.2f, 0.8f);
}

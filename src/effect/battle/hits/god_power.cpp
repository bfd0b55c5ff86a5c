/*
 * Fires a blast along a direction in two phases. The constructor creates all the gathering cones
 * up front with staggered delays, and `Update` does nothing until `burst_time`. Then it bursts
 * once and releases orbs and rings, each on its own tick and up to its own total. The emitter ends
 * when both totals are reached.
 */
#include "effect/battle/hits/god_power.h"

#include <array>

#include "effect/battle/hits/thrust.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr int orb_total = 24, ring_total = 3;

/// A band that narrows towards its far end, and fades at its near one.
Model Funnel(double lifetime, Vector3 position, Vector3 direction, Vector3 scale) {
  return RingModel("effect06", Slot::Additive, lifetime, {1.2f, 32, 0.6f})
      .at(position)
      .scale(scale)
      .colors(with_alpha(argb::white, 0), with_alpha(argb::white, 150))
      .uv({0, 0, 3, 1})
      .along(direction);
}

}  // namespace

// The cones start 0.15 s apart, from 0 to 0.75 s, and last 0.3 s, so the last still closes as the
// blast fires. Use `direction_` here, as the parameter may not have unit length.
CGodPower::CGodPower(float size, Vector3 origin, Vector3 direction)
    : origin_(origin), direction_(normalize(direction)), size_(size) {
  for (int i = 0; i < 6; ++i) {
    const double delay = 0.15 * i;
    Funnel(0.3, origin, direction_, {3.6f * size, -2, 3.6f * size})
        .move_to(origin + direction_ * (0.6f * size), EaseSqrt)
        .grow({0.6f * size, -8, 0.6f * size}, EaseSqrt)
        .fade(0.1f, 0.7f)
        .delay(delay);
    if (i % 2 == 1) PlaySounds({"ef109", "ef70z"}, delay);
  }
}

bool CGodPower::Update(double dt) {
  if (time < burst_time) return true;
  // True only in the update that passes this moment, so the burst comes once.
  if (Crossed(burst_time, dt)) Burst();
  // The frame of the burst takes all its ticks, even those that it passed before the burst.
  for (Tick tick : Every(0.02, dt)) {
    // A long frame can hold more ticks than there are orbs left. 24 orbs at 0.02 s take about half
    // a second.
    if (orbCount_ == orb_total) break;
    EmitOrb();
  }
  for (Tick tick : Every(0.1, dt)) {
    if (ringCount_ == ring_total) break;
    EmitRing();
  }
  return orbCount_ < orb_total || ringCount_ < ring_total;
}

void CGodPower::Burst() const {
  SpawnSparkRing(origin_, 0, size_);
  SpawnEffect<CHitThrust2>(0.5f * size_, origin_, direction_, true);
  PlaySounds({"ef044", "ef048", "ef082", "ef703", "ef931", "ef933"});
}

void CGodPower::EmitOrb() {
  constexpr std::array<uint32_t, 12> colors{0x64FFFFFF, 0x6464FA14, 0x6432C832, 0x646464C8, 0x643232C8, 0x64643296,
                                            0x64969632, 0x64C86432, 0x64C85032, 0x64C83232, 0x64C86496, 0x64FFFFFF};
  Quad("ball_02", Slot::Additive, 0.4)
      .at(origin_)
      .size(size_)
      .color(colors[orbCount_ % colors.size()])
      .move_to(origin_ + direction_ * (5 * size_))
      .fade(0.1f, 0.7f)
      .on_top();
  ++orbCount_;
}

void CGodPower::EmitRing() {
  const float reach = 0.8f * size_;
  // Straight up, the ring starts at the origin, which is also its target, so it only widens and
  // flattens in place. In other directions it starts 0.8 times the size ahead and comes back.
  const Vector3 start = direction_.y == 1 ? origin_ : origin_ + direction_ * reach;
  Funnel(0.4, start, direction_, {reach, -8, reach})
      .move_to(origin_, EaseSquare)
      .grow({4.8f * size_, -2, 4.8f * size_}, EaseSquare)
      .fade(0.1f, 0.7f);
  ++ringCount_;
}

/*
 * Plays an explosion in two parts: a blast that is created whole in the first update, and pairs of
 * wind discs that follow at every tick of 0.1 s. The emitter stops after 0.75 s, but what it has
 * spawned lives for 1.4 s or more in most cases.
 */
#include "effect/battle/hits/explosion.h"

#include "effect/battle/basic/rings.h"
#include "effect/battle/elements/wind.h"
#include "effect/kit/kit.h"

using namespace efEffect;

bool CExplosion::Update(double dt) {
  // The blast waits for the first update instead of the constructor, so a caller can still set a
  // negative `time` after creation to delay it.
  if (!blasted_) {
    blasted_ = true;
    Blast();
  }
  for (Tick tick : Every(0.1, dt)) EmitWind();
  return time < 0.75;
}

void CExplosion::Blast() const {
  constexpr double lifetime = 1.5;
  constexpr struct {
    uint32_t color;
    Slot slot;
    float scroll;
  } waves[] = {{0x7D000000, Slot::Blended, -0.4f}, {0x64000000, Slot::Blended, -0.8f},
               {0x64643296, Slot::Additive, 1.0f}, {0xC8C86432, Slot::Additive, 1.2f},
               {0xFAC85032, Slot::Additive, 1.4f}, {0x7DC83232, Slot::Additive, 1.6f}};
  // Each wave gets its own scroll in place of the one from `SpawnDomeWave`; the two black ones run
  // the opposite way.
  for (const auto& [color, slot, scroll] : waves)
    SpawnDomeWave(pos_, color, size_, lifetime, slot).scroll(0.1f, scroll);
  Flat("circle_18", Slot::Additive, lifetime).at(pos_).color(0xC8C86432).grow(1.6f * size_, EaseSqrt).fade(0, 0.7f);
  for (int i = 0; i < 3; ++i) {
    // The cones start at 1, 0.8 and 0.6 times the size and sink to half of that as they widen.
    const float height = (5 - i) / 5.0f * size_;
    RingModel("effect09", Slot::Additive, lifetime, {1.3f + i / 15.0f, 12, 1})
        .at(pos_)
        .scale({0, height, 0})
        .rotation(RandomTurn())
        .colors(0x00C85032, 0x78C85032)
        .uv({0, 0, 4, 1})
        .grow({size_, 0.5f * height, size_}, EaseSqrt)
        .turn_by((i - 1) * 0.1f * pi)
        .fade(0.2f, 0.6f);
  }
  SpawnRing(0xFFC86432, Slot::Additive, 1.05, "circle_11", pos_, 1.65f * size_);
  SpawnShockwave(pos_, 0xFFC86432, 3.3f * size_, 0x3C6464C8, 1, 0.9);
  if (withSound_) PlaySounds({"ef929b", "ef078b", "ef079"});
}

void CExplosion::EmitWind() const {
  // Between 1.35 and 1.8 times the size. Both discs share it, and the blended one goes a fifth
  // further.
  const float reach = Between(0.9f, 1.2f) * 1.5f * size_;
  const double lifetime = Seconds(1.4, 1.8);
  SpawnWindDisc(pos_, 0x64C85032, 0.2f * reach, reach, Slot::Additive, lifetime);
  SpawnWindDisc(pos_, 0x64C89664, 0.2f * reach, 1.2f * reach, Slot::Blended, lifetime);
}

Model SpawnDomeWave(Vector3 position, uint32_t color, float size, double lifetime, Slot slot) {
  // The lower colour keeps its hue and loses only its alpha.
  return DomeModel("effect06", slot, lifetime, {0, 16, 16, 0.6f * pi})
      .at(position)
      .colors(color, with_alpha(color, 0))
      .uv({0, 0, 1, 3})
      .grow({size, size, size}, EaseSqrt)
      .scroll(0.1f, 1)
      .fade(0, 0.6f);
}

/*
 * Builds puffs of smoke and light from kit quads with random sizes and directions. The glowing
 * smoke kinds share two steps: Puff sets up the quad, and Billow throws it out and pulls it back.
 * Reach, lift and size follow one scale, so a puff keeps its shape when enlarged.
 */
#include "effect/battle/basic/puffs.h"

#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

/// Sends a puff off along the ground, at most `reach` far, against a pull that takes most of the way back.
Particle Billow(Particle puff, float reach, float lift, Vector3 drift = {}) {
  // The pull is the throw reversed, so it brakes the puff along its own line. The drift is left
  // out of the pull and is kept in full; the lift is part of it, so the rise starts slowly.
  const Vector3 way = RandomOnCircle(Between(0, reach));
  return puff.tossed(way + drift, way * Between(-1.3f, -1.6f) + Up(lift)).fade(0.2f, 0.6f);
}

Particle Puff(Vector3 position, uint32_t color, float scale, Slot slot, double lifetime) {
  return Quad("smoke", slot, lifetime).at(position).color(color).size(Between(0.4f, 0.6f) * scale).swell(2.4f);
}

}  // namespace

Particle SpawnSmokeBillboard(Vector3 position, uint32_t color, float size) {
  const float start_size = Between(0.4f, 0.6f) * size;
  return Quad("smoke", Slot::Blended, Seconds(0.7, 0.9))
      .at(position)
      .size(start_size)
      .color(color)
      .swell(2)
      .fade(0.15f, 0.7f);
}

void SpawnSmokeTrio(Vector3 position, uint32_t color, float size, Vector3 drift, double start_time, double speed) {
  // One random angle serves all three, each a third of a turn further on: 0.5 gives 0.5, 2.59 and
  // 4.69 radians. They part evenly whatever the draw.
  const float first_azimuth = RandomTurn();
  for (int i = 0; i < 3; ++i) {
    const Vector3 velocity = OnCircle(first_azimuth + i * two_pi / 3, Between(1.5f, 2.5f) * size) + drift;
    Quad("smoke_00", Slot::Blended, Seconds(0.8, 1.2) / speed)
        .at(position)
        .size(Between(0.4f, 0.6f) * size)
        .rotation(RandomTurn())
        .color(color)
        .thrown(velocity, Up(Between(0, 3) * size))
        .swell(2.4f)
        .turn_by(Between(-pi / 4, pi / 4))
        .fade(0.2f, 0.7f)
        .delay(-start_time)
        .on_top();
  }
}

Particle SpawnSmokePuff(Vector3 position, float scale, double lifetime) {
  const Particle puff = Puff(position, 0xC8C85032, scale, Slot::Additive, lifetime);
  return Billow(puff, 5 * scale, Between(2, 2.5f) * scale);
}

Particle SpawnTintedSmokePuff(Vector3 position, uint32_t color, float scale, Vector3 drift, double lifetime) {
  const Particle puff = Puff(position, color, scale, Slot::Additive, lifetime);
  return Billow(puff, 5 * scale, Between(1.5f, 2) * scale, drift);
}

Particle SpawnBreathPuff(Vector3 position, uint32_t color, float scale, Slot slot, double lifetime) {
  const Particle puff = Puff(position, color, scale, slot, lifetime);
  return Billow(puff, 2 * scale, Between(1.5f, 2) * scale);
}

// The result of the first chain is dropped, yet its settings hold, because copies of a Particle
// refer to the same particle.
Particle SpawnGlowPuff(Vector3 position, uint32_t color, float scale, double lifetime) {
  const Particle glow = Quad("ball_02", Slot::Additive, lifetime);
  glow.at(position).size(Between(0.8f, 1) * scale).rotation(RandomTurn()).color(color);
  return Billow(glow, 5 * scale, Between(7.5f, 12) * scale, Up(scale)).swell(1.6f).color_to(argb::transparent);
}

/*
 * Throws up blood as one large splash and a scatter of small ones, all from the same short sheet
 * animation. The small ones are created first but held back, so the large one is seen before them.
 */
#include "effect/battle/hits/blood.h"

#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

Particle Splash(Vector3 position, float size) {
  constexpr double lifetime = 0.7;
  // The animation lasts as long as the particle.
  return Sheet("blood_00", Slot::Blended, lifetime, {.duration = lifetime, .count = 4})
      .at(position)
      .size(size)
      .swell(2)
      .fade(0.1f, 0.8f)
      .on_top();
}

}  // namespace

void SpawnBloodSplash(Vector3 position, float size) {
  for (int i = 0; i < 24; ++i) {
    const Vector3 spot = position + RandomInBall(3.8f * size);
    // Starts run from 0.28 to 0.74 s.
    Splash(spot, Between(0.5f, 1) * size).delay(0.28 + 0.02 * i);
  }
  Splash(position, 2.8f * size);
  PlaySounds({"ef098", "sb022", "sb023"});
}

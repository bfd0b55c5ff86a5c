/*
 * Sets off the rings, rays and rune circles of a casting unit as particles and emitters that run
 * on by themselves.
 */
#include "effect/battle/status/casting.h"

#include "effect/battle/basic/concentrate.h"
#include "effect/battle/basic/magic_square.h"
#include "effect/battle/basic/rings.h"
#include "effect/battle/status/rising_lights.h"
#include "effect/kit/kit.h"

using namespace efEffect;

void SpawnConcentrateRings(Vector3 position, int element) {
  constexpr uint32_t by_element[] = {0x64FFFFFF, 0x64C85050, 0x646464C8, 0x64969632,
                                     0x64C86432, 0x5064FA14, 0x78643296};
  // The range check guards the table index; white stands at 0.
  const uint32_t color = by_element[element >= 1 && element <= 6 ? element : 0];
  for (int wave = 0; wave < 2; ++wave) {
    const double start = 0.1 * wave;
    for (int j = 0; j < 2; ++j)
      SpawnRing(color, Slot::Additive, 0.4, "circle_11", position, 40).delay(start + 0.08 * j);
    SpawnRing(0x64FFFFFF, Slot::Additive, 0.4, "circle_04", position, 80).delay(start);
    // The rings take a delay, but the emitter has its clock set back instead, to -0.1 in the
    // second wave, which keeps both in step.
    SpawnEffect<CConcentrate>(position, 0x786464C8, Slot::Additive, 0.15, 0.005, 40, 0.2f).time = -start;
  }
}

void SpawnMagicSquare(Vector3 position, float size) {
  PlaySe("ef805");
  SpawnEffect<CMagicSquare>(position, 0x286464C8, -1.0f, 1.0, 1.3f * size);
  // The opposite sign makes this circle turn against the larger one.
  SpawnEffect<CMagicSquare>(position, 0x506464C8, 1.0f, 1.0, size);
  SpawnSparkle(position, 0xC83232C8, size, 0);
  SpawnSparkle(position, 0xC86464C8, size, 0.3);
  SpawnSparkle(position, 0xC86464C8, size, 0.6);
}

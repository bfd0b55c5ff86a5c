/*
 * Builds a column of rings and a cloud of rising motes in one call, staggering them by delays
 * alone, so nothing has to be updated afterwards.
 */
#include "effect/battle/status/ascension.h"

#include <cmath>

#include "effect/kit/kit.h"

using namespace efEffect;

void SpawnRingColumn(Vector3 position, float size, float height) {
  for (int i = 0; i < 10; ++i) {
    const float rotation = 0.06f * i;
    // For a height of 9 the rings stand at 0 to 8.1, and the last lights up after 0.54 s, while
    // the first still glows.
    Flat("s_ring0", Slot::Additive, 1.4)
        .at(position + Up(height * i / 10))
        .size(size)
        .rotation(rotation)
        .color(0x502828C8)
        .turn_to(rotation + 0.4f)
        .fade(0.1f, 0.7f)
        .delay(0.06 * i);
  }
}

void SpawnRisingMote(double delay, Vector3 position, float radius, float height, float width) {
  const double lifetime = Seconds(0.8, 1.2);
  const float reach = Between(1, 1.2f) * radius;
  // The square root spreads the motes evenly over the disc; without it they would crowd at the
  // centre.
  const float distance = reach * std::sqrt(RandFloat());
  const Vector3 start = position + RandomOnCircle(distance) + Up(height / 5);
  Quad("ball_02", Slot::Additive, lifetime)
      .at(start)
      .color(0x646464C8)
      .grow({width, 4 * width})
      .move_by(Up(Between(0.8f, 1.6f) * height))
      .fade(0.1f, 0.8f)
      .delay(delay);
}

void SpawnAscension(Vector3 position, float size) {
  SpawnRingColumn(position, size, 9);
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 2; ++j) SpawnRisingMote(0.05 * i, position, size, 9, size / 6);
  }
  PlaySounds({"ef805", "ef071", "ef108"});
}

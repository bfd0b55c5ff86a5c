/*
 * Strikes a grid of points with bolts, a ring and a thunder ball each. `SpawnThunderStrike` does
 * the work and calls for no sound itself; the other two functions run it and then play the thunder
 * once, however many points are struck.
 */
#include "effect/battle/elements/thunder_strike.h"

#include <cstdlib>

#include "effect/battle/basic/rings.h"
#include "effect/kit/kit.h"
#include "effect/lightning/thunder.h"
#include "effect/lightning/thunder_ball.h"

using namespace efEffect;

namespace {

void PlayThunder() { PlaySounds({"ef153", "ef931", "ef930", "ef803"}); }

}  // namespace

void SpawnThunderStrike(Vector3 position, int count, float size, uint8_t variant, bool diamond) {
  // A `count` of 3 gives offsets from -2 to 2: 25 points, or 1 + 4 + 8 = 13 in a diamond. With 0
  // nothing is struck.
  const int reach = count - 1;
  const int bolts = diamond ? 3 : 2;
  for (int g = -reach; g <= reach; ++g) {
    for (int e = -reach; e <= reach; ++e) {
      if (diamond && std::abs(g) + std::abs(e) > reach) continue;
      const Vector3 point = position + Vector3{5.0f * g, 0, 5.0f * e};
      for (int j = 0; j < bolts; ++j) {
        // The first bolt is twice as wide as the rest: at size 2 they measure 1.6 and 0.8.
        CLightningVolt& bolt = SpawnLightningVolt(point, 40, (j == 0 ? 1.0f : 0.5f) * 0.8f * size, 1.0);
        bolt.capped = true;
        if (variant == 0) bolt.texture = LoadEffectTexture("thunder_04");
      }
      SpawnRing(variant != 0 ? 0x806464C8 : 0x80C86432, Slot::Additive, 0.7, "circle_11", point, 6.5f * size * size);
      SpawnEffect<CThunderBall>(point, variant != 0, 1.0, 2.5f * size * size, 0.7f);
    }
  }
}

void SpawnThunderStorm(Vector3 position, int count, float size, uint8_t variant, bool diamond) {
  SpawnThunderStrike(position, count, size, variant, diamond);
  PlayThunder();
}

void SpawnThunderDiamond(Vector3 position) {
  SpawnThunderStrike(position, 3, 2.0f, 1, true);
  PlayThunder();
}

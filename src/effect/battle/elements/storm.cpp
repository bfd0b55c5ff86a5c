/*
 * Sets off a complete storm with one call. Two loops walk a grid of cells, and a cell's distance
 * in steps from the middle decides whether it gets a spike, lightning or nothing. Spikes and
 * lightning wait for `strike_delay`, as do their sounds, while the fire storm, the ice and the
 * first swirl start at once.
 */
#include "effect/battle/elements/storm.h"

#include <cstdlib>

#include "effect/battle/basic/rings.h"
#include "effect/battle/elements/earth.h"
#include "effect/battle/elements/fire_storm.h"
#include "effect/battle/elements/ice.h"
#include "effect/battle/elements/wind.h"
#include "effect/kit/kit.h"
#include "effect/lightning/thunder.h"
#include "effect/lightning/thunder_ball.h"
#include "effect/resources/meshes.h"

using namespace efEffect;

namespace {

constexpr double strike_delay = 0.3;
constexpr float cell = 5;

void SpawnSpike(Vector3 spot, float girth) {
  CCrush& crush = SpawnEffect<CCrush>(spot - Up(girth), Vector3{2 * girth, 4 * girth, 2 * girth});
  // A negative clock holds the emitter back, so the rock comes up together with the bolts.
  crush.mesh = LoadEffectMesh("crush_break");
  crush.time = -strike_delay;
}

void SpawnThunder(Vector3 spot) {
  for (const float width : {0.8f, 0.4f, 0.4f}) {
    CLightningVolt& bolt = SpawnLightningVolt(spot, 40, width, 1);
    bolt.capped = true;
    bolt.time = -strike_delay;
  }
  SpawnRing(0x806464C8, Slot::Additive, 0.7, "circle_11", spot, 6.5f).delay(strike_delay);
  SpawnEffect<CThunderBall>(spot, true, 1.0, 2.5f, 0.7f).time = -strike_delay;
}

}  // namespace

void SpawnStormCrash(Vector3 position) {
  SpawnEffect<CFireStorm>(2.0f, position);
  SpawnEffect<CGlaciation>(1.0f, 0.6, position);
  for (int i = -3; i <= 3; ++i) {
    for (int j = -3; j <= 3; ++j) {
      const Vector3 spot = position + Vector3{cell * i, 0, cell * j};
      // Offset (2, -1) gives 3, a small spike; (1, 1) gives 2, thunder. In all that is one large
      // spike, eight thunder cells and twelve small spikes.
      switch (std::abs(i) + std::abs(j)) {
        case 0: SpawnSpike(spot, 1.2f); break;
        case 2: SpawnThunder(spot); break;
        case 3: SpawnSpike(spot, 0.8f); break;
        default: break;
      }
    }
  }
  for (int i = 0; i < 8; ++i) {
    // The swirls start 0.2 s apart, from 0 to 1.4 s.
    SpawnWindSwirl(position, 0x64FFFFFF, 30, 0, Slot::Blended, Seconds(1.6, 2.0)).delay(0.2 * i);
  }
  PlaySounds({"ef153", "ef931", "ef930", "ef803", "ef073", "ef810", "ef806"}, strike_delay);
  PlaySounds({"ef077", "ef121"});
}

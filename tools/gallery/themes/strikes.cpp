/*
 * Lists kill hits, flares, crush and ice fields, thunder and smoke, each made by one call with
 * fixed arguments. The kill hits, the thunder ball and the smoke blast are placed at chest, and
 * everything else at feet.
 */
#include "effect/battle/elements/blasts.h"
#include "effect/battle/elements/crystals.h"
#include "effect/battle/elements/fields.h"
#include "effect/battle/elements/thunder_strike.h"
#include "effect/battle/hits/kill_hit.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// Entry names are not unique across themes: "fire" here calls SpawnFire, while the entry of that
// name in the fires theme calls SpawnFireBurst. An exhibit is therefore told apart by its theme
// and name together.
const Theme strikes{"strikes",
                    {
                        {"kill-hit", 0.55, [] { SpawnKillHit(chest, 3); }},
                        {"kill-hit-thunder", 1.15, [] { SpawnKillHitThunder(chest, 3); }},
                        {"thunder-ball", 1.05, [] { SpawnThunderBallHit(chest, 3); }},
                        {"flare-pillar", 1.3, [] { SpawnFlarePillar(feet, 2, 8, 0.6, 0); }},
                        {"flare-field", 1.25, [] { SpawnFlareField(feet, 10); }, 44},
                        {"crush-field", 2.8, [] { SpawnCrushField(feet, 12); }, 50},
                        {"ice-crystals", 2.25, [] { SpawnIceCrystals(feet, true, 0.5f, 0, 1, 0); }, 44},
                        {"ice-tower", 2.65, [] { SpawnIceTower(feet); }, 56},
                        {"thunder-storm", 1.35, [] { SpawnThunderStorm(feet, 2, 2, 0, false); }, 50},
                        {"thunder-diamond", 1.35, [] { SpawnThunderDiamond(feet); }, 56},
                        {"fire", 2.1, [] { SpawnFire(feet); }},
                        {"smoke-blast", 3.3, [] { SpawnSmokeBlast(chest); }, 70},
                    }};

}  // namespace
}  // namespace gallery

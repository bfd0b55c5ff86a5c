/*
 * Lists impacts, fireballs, bursts and upward effects as named callbacks. Those that travel or
 * have two ends are given far_left and far_right, and the others a single place, feet or chest.
 * Nothing is shared between entries, so one can be changed or removed without touching another.
 */
#include "effect/battle/hits/impact.h"
#include "effect/battle/hits/items.h"
#include "effect/battle/missiles/beam_strike.h"
#include "effect/battle/missiles/fireball.h"
#include "effect/battle/status/green_upper.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// Two pairs come from one spawner each, with a flag choosing the variant: SpawnHeavyImpact takes
// true for blue and false for pink, and SpawnFireball takes true for orange and false for blue.
// The flag does not mean the same colour in both, so check the spawner before copying a line.
const Theme impacts{"impacts",
                    {
                        {"blue-heavy-impact", 0.95, [] { SpawnHeavyImpact(far_left, far_right, 0.5, true); }},
                        {"pink-heavy-impact", 0.95, [] { SpawnHeavyImpact(far_left, far_right, 0.5, false); }},
                        {"reppa", 1.15, [] { SpawnReppa(far_left, far_right, 0.5); }},
                        {"star-burst", 1.1, [] { SpawnStarBurst(chest); }, 70},
                        {"god-power-glow", 1.9, [] { SpawnGodPowerGlow(feet); }, 50},
                        {"explosion-rings", 2.7, [] { SpawnExplosionRings(feet, 4, 0.2); }, 44},
                        {"orange-fireball", 2.85, [] { SpawnFireball(far_left, far_right, 0.6, true); }},
                        {"blue-fireball", 2.85, [] { SpawnFireball(far_left, far_right, 0.6, false); }},
                        {"frying-pan", 1.15, [] { SpawnEffect<CMorningShot>(2.0f, feet); }, 90},
                        {"heart", 0.6, [] { SpawnHeart(chest, 4); }},
                        {"impact-grid", 0.75, [] { SpawnImpactGrid(chest, 4); }, 44},
                        {"blast-waves", 0.6, [] { SpawnBlastWaves(chest, 4); }, 50},
                        {"byako", 2.85, [] { SpawnByako(far_left, far_right, 3, 0.6); }, 44},
                        {"green-upper", 1.75, [] { SpawnGreenUpper(feet, 4); }},
                        {"green-upper-triple", 2.4, [] { SpawnGreenUpperTriple(feet, 4); }},
                    }};

}  // namespace
}  // namespace gallery

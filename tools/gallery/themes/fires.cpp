/*
 * Lists exhibits for fire, explosion, rock and storm effects. Every entry holds a callback, and
 * the effect is made only when that callback runs. Most callbacks make a single call with fixed
 * arguments, but two do more: one fills a whole settings struct, and one changes the effect after
 * it is spawned.
 */
#include "effect/battle/elements/earth.h"
#include "effect/battle/elements/fire.h"
#include "effect/battle/elements/fire_storm.h"
#include "effect/battle/elements/storm.h"
#include "effect/battle/hits/explosion.h"
#include "effect/battle/hits/thrust.h"
#include "effect/kit/kit.h"
#include "effect/resources/meshes.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

const Theme fires{
    "fires",
    {
        {"fire", 1.95, [] { SpawnFireBurst(feet, 6); }},
        {"high-fire", 1.7,
         [] {
           // Designated initialisers must follow the order in which CFire::Settings declares its
           // fields, so a new one has to go in at its declared place.
           SpawnEffect<CFire>(CFire::Settings{.position = feet,
                                              .smokeSize = 3,
                                              .coneSize = 3,
                                              .emberSize = 0.6f,
                                              .emberSpread = 6,
                                              .emberCount = 20,
                                              .smokeColour = 0xA0C85032,
                                              .emberColour = 0xC8C86432,
                                              .emberInterval = 0.02,
                                              .emberLifetime = 1.2});
         }},
        {"fire-storm", 1.7, [] { SpawnEffect<CFireStorm>(1.0f, feet); }, 50},
        {"explosion", 2.5, [] { SpawnEffect<CExplosion>(6.0f, feet, true); }},
        {"crush", 2.7,
         [] {
           // SpawnEffect returns a reference to the new effect, which lets the mesh be set after
           // construction. The position is 7 along x and 3 along z from feet.
           SpawnEffect<CCrush>(feet + Vector3{7, 0, 3}, Vector3{3, 6, 3}).mesh = LoadEffectMesh("crush_break");
         }},
        {"rock-thrust", 0.7, [] { SpawnRockThrust(chest, 5, 1.9f); }},
        {"storm-crash", 3.4, [] { SpawnStormCrash(feet); }, 90},
    }};

}  // namespace
}  // namespace gallery

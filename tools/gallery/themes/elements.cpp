/*
 * Builds a constant table of named exhibits for tornado, wind, breath and ice effects. Each entry
 * ties a name and a number to a callback without captures that makes one spawning call, so filling
 * the table spawns nothing by itself. The breaths are given far_left and far_right, while the
 * others are placed at feet or chest.
 */
#include "effect/battle/elements/breath.h"
#include "effect/battle/elements/ice.h"
#include "effect/battle/elements/wind.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

const Theme elements{"elements",
                     {
                         {"tornado", 2, [] { SpawnEffect<CTornado>(4.0f, 12.0f, feet); }, 44},
                         {"wind-sonic", 1.3, [] { SpawnEffect<CWindSonic>(4.0f, chest); }},
                         {"orange-breath", 0.8, [] { SpawnFireBreathOrange(far_left, far_right, 4, 0.5); }},
                         {"blue-breath", 0.8, [] { SpawnFireBreathBlue(far_left, far_right, 4, 0.5); }},
                         {"yellow-breath", 0.6, [] { SpawnFireBreathYellow(far_left, far_right, 4, 0.1); }},
                         {"green-breath", 1, [] { SpawnFireBreathGreen(far_left, far_right, 4, 0.7); }},
                         {"glaciation", 2.9, [] { SpawnEffect<CGlaciation>(0.5f, 1.0, feet); }, 44},
                         {"ice-pillars", 2.25, [] { SpawnIcePillars(feet, 3); }, 50},
                     }};

}  // namespace
}  // namespace gallery

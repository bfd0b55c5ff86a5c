/*
 * Lists poison, bubble, whirlwind and curse effects, each made by one call when its callback runs.
 * The curses are placed at chest and all the others at feet.
 */
#include "effect/battle/status/poison.h"
#include "effect/battle/status/curse.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// Nothing else in this file names the object, and the unnamed namespace hides it from other files,
// so it takes part in the program through its construction alone.
const Theme poison{"poison",
                   {
                       {"green-poison", 2.3, [] { SpawnPoisonGreen(feet, 9); }},
                       {"pink-poison", 2.3, [] { SpawnPoisonPink(feet, 9); }},
                       {"failed-item", 2.45, [] { SpawnEffect<CBatFailItem>(3.0f, 0.6f, feet); }},
                       {"poison-cloud", 2.3, [] { SpawnPoisonCloud(feet, 8); }},
                       {"poison-impact", 2.3, [] { SpawnPoisonCloudImpact(feet, 8); }},
                       {"bubble-cloud", 1.9, [] { SpawnBubbleCloud(feet, 0xA06464C8, 8, 40); }},
                       {"poison-burst", 2.3, [] { SpawnPoisonBurst(feet, 8); }},
                       {"whirlwind", 1.55, [] { SpawnWhirlwind(feet, 8); }},
                       {"curse", 3.15, [] { SpawnCurse(chest, 3); }},
                       {"large-curse", 3.55, [] { SpawnCurseLarge(chest, 3); }, 44},
                   }};

}  // namespace
}  // namespace gallery

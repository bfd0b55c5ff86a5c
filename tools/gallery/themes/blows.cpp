/*
 * Enters a theme of short hits, most of them centred on the chest. Two skills start at the feet
 * instead, and the last exhibit starts overhead.
 */
#include "effect/battle/hits/god_power.h"
#include "effect/battle/hits/hit_styles.h"
#include "effect/battle/hits/knife.h"
#include "effect/battle/hits/skill_hit.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// The limits are tight, since an effect still alive 0.1 s after its limit is reported as a fault:
// style-7 has 0.35 s, or 21 updates, plus 6 of grace. Lengthening an effect means raising its
// number here.
const Theme blows{"blows",
                  {
                      {"style-1", 0.4, [] { SpawnHitStyle1(chest, 3); }},
                      {"style-2", 0.4, [] { SpawnHitStyle2(chest, 3); }},
                      {"blue-impact", 0.4, [] { SpawnImpactBlue(chest, 4, 0.6f); }},
                      {"red-impact", 0.4, [] { SpawnImpactRed(chest, 4, 0.6f); }},
                      {"style-7", 0.35, [] { SpawnHitStyle7(chest, 3); }},
                      {"style-8", 0.45, [] { SpawnHitStyle8(chest, 3); }},
                      {"flash-triple", 0.35, [] { SpawnHitFlashTriple(chest, 4, 0.6f); }},
                      {"smoky-skill", 1.3, [] { SpawnSkillHitSmoke(feet, 5); }},
                      {"knife-skill", 0.65, [] { SpawnKnifeSkill(true, 0.1, feet, 3, 3); }},
                      {"god-power", 1.9,
                       [] {
                         SpawnEffect<CGodPower>(3.0f, overhead, Vector3{0, 1, 0});
                       }},
                  }};

}  // namespace
}  // namespace gallery

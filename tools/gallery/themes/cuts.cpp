/*
 * Enters a theme of cutting hits, all placed at the chest, so that their sizes and shapes can be
 * compared from sheet row to sheet row.
 */
#include "effect/battle/hits/blood.h"
#include "effect/battle/hits/knife.h"
#include "effect/battle/hits/shear.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

const Theme cuts{"cuts",
                 {
                     {"splash", 1.45, [] { SpawnBloodSplash(chest, 1.2f); }},
                     {"shear", 1.3, [] { SpawnShearHit(chest, 4); }},
                     {"shear-blast", 1.6, [] { SpawnShearBlast(chest, 4); }},
                     {"knife", 0.6, [] { SpawnKnifeSkillHit(chest, 3, 0.5f); }},
                     {"heavy-knife", 0.65, [] { SpawnKnifeSkillHitHeavy(chest, 3); }},
                     {"knife-burst", 1.05, [] { SpawnKnifeSkillHitBurst(chest, 3); }},
                 }};

}  // namespace
}  // namespace gallery

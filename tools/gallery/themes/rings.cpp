/*
 * Lists rings, shockwaves and a magic square, placed at chest or feet with fixed arguments.
 */
#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/magic_square.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

// Shared by the four entries that name them, so a change here alters them all.
constexpr uint32_t blue = 0xC86464C8, orange = 0xC8C86432;

// In every entry but "magic-square" the number after the name appears again among the spawner's
// arguments. The two are written separately, so changing one leaves the other as it was.
const Theme rings{
    "rings",
    {
        {"ring", 0.4, [] { SpawnRing(blue, Slot::Additive, 0.4, "circle_11", chest, 9); }},
        {"dark-ring", 0.4, [] { SpawnRingQuick(0xF0F0F0F0, Slot::Darkening, 0.4, "circle_04", chest, 11); }},
        {"ground-ring", 0.6, [] { SpawnGroundRing(orange, Slot::Additive, 0.6, "circle_04", feet, 11); }},
        {"plane-ring", 0.4,
         [] {
           SpawnPlaneRing(blue, math::Vector3{1, 0, 0}, 0.4, "circle_11", chest, 8);
         }},
        {"floor-ring", 0.7, [] { SpawnFloorRingZ(feet, 2, 11, orange, Slot::Additive, 0.7); }},
        {"shockwave", 0.5, [] { SpawnShockwave(chest, 0xFFC86432, 11, 0x3C6464C8, 1, 0.5); }},
        {"ground-shockwave", 0.5, [] { SpawnShockwave2(feet, 0xFF64C832, 0.5, 14, 0x966464C8, 1); }},
        {"magic-square", 1.5, [] { SpawnEffect<efEffect::CMagicSquare>(feet, 0x506464C8, 1.0f, 1.0, 9.0f); }},
    }};

}  // namespace
}  // namespace gallery

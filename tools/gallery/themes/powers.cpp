/*
 * Lists upward, combo, concentration and magic square effects, each made by one call from its
 * callback.
 */
#include "effect/battle/status/casting.h"
#include "effect/battle/status/combo.h"
#include "effect/battle/status/upper.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// "upper" and "rainbow-upper" make the same call but for the third argument, so any difference
// between them comes from how CUpper treats that value.
const Theme powers{
    "powers",
    {
        {"upper", 0.65, [] { SpawnEffect<CUpper>(3.0f, feet, 0xC8C85032, 1.0f, true, Slot::Additive); }},
        {"rainbow-upper", 0.65, [] { SpawnEffect<CUpper>(3.0f, feet, 0xC8000000, 1.0f, true, Slot::Additive); }},
        {"element-combo", 1, [] { SpawnElementCombo(feet, 5, 2.5f); }},
        {"orange-combo", 1, [] { SpawnComboOrange(feet, 2.5f); }},
        {"concentrate", 1.2, [] { SpawnConcentrateRings(chest, 1); }, 60},
        {"magic-square", 1.7, [] { SpawnMagicSquare(feet, 2.5f); }},
    }};

}  // namespace
}  // namespace gallery

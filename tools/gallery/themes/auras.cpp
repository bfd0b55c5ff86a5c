/*
 * Enters a theme of effects that surround a standing figure: the arias are centred on its chest,
 * the others start at its feet.
 */
#include "effect/battle/status/aria.h"
#include "effect/battle/status/combo.h"
#include "effect/battle/status/rising_lights.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// The two arias call the same function: one names an element and keeps the default duration, the
// other does the reverse, so together they cover both settings.
const Theme auras{"auras",
                  {
                      {"blue-combo", 1, [] { SpawnComboBlue(feet, true, 2.5f); }},
                      {"red-combo", 1, [] { SpawnComboRed(feet, true, 2.5f); }},
                      {"fire-aria", 1.8, [] { SpawnAriaByElement({.position = chest, .size = 3, .element = 1}); }},
                      {"white-aria", 1.4, [] { SpawnAriaByElement({.position = chest, .size = 3, .duration = 0.8f}); }},
                      {"sparkle", 1, [] { SpawnSparkle(feet, 0xC832C832, 2, 0); }},
                      {"rising-disc", 2.2, [] { SpawnRisingBallDisc(feet, 0xFFC89632, 4); }},
                  }};

}  // namespace
}  // namespace gallery

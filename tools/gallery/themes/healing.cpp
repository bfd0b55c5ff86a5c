/*
 * Lists the healing, petal, rain and ascension effects, each spawned at feet by its entry's
 * callback. Some entries carry a further number after the callback, and the rest leave it to its
 * default.
 */
#include "effect/battle/status/healing.h"
#include "effect/battle/status/ascension.h"
#include "effect/battle/status/petals.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// "healing", "lasting" and "ringing" are all CHealing and differ only in their arguments.
// "ringing" alone passes a last argument other than zero, so it is the entry that exercises that
// parameter.
const Theme healing{"healing",
                    {
                        {"healing", 1.6, [] { SpawnEffect<CHealing>(3.0f, 9.0f, feet, 1.5f, 0xC86464C8, 0, 0.0f); }},
                        {"lasting", 2.05, [] { SpawnEffect<CHealing>(4.0f, 9.0f, feet, 1.5f, 0xC832C832, 10, 0.0f); }},
                        {"ringing", 2.05, [] { SpawnEffect<CHealing>(4.0f, 9.0f, feet, 1.5f, 0xC8C8A050, 4, 6.0f); }},
                        {"area", 1.8, [] { SpawnEffect<CAreaHealing>(9.0f, 8.0f, feet, 1.0f, 8.0f); }, 50},
                        {"petals", 3.6, [] { SpawnSakuraHeal(feet, 4, 9); }},
                        {"heal-and-cure", 1.6, [] { SpawnHealAndCure(feet, 4, 9); }},
                        {"petal-area", 3.75, [] { SpawnSakuraAreaHeal(feet, 8, 9); }, 50},
                        {"rain", 2.45, [] { SpawnHealingRain(feet, 6, 9); }, 44},
                        {"ascension", 2, [] { SpawnAscension(feet, 5); }},
                    }};

}  // namespace
}  // namespace gallery

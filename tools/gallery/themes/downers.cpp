/*
 * Enters a theme of effects for ailments and their cure, placed at the feet apart from the two
 * webs, which are centred on the chest.
 */
#include "effect/battle/status/downer.h"
#include "effect/battle/status/revival.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// The start functions capture nothing, as a plain function pointer holds them; whatever an exhibit
// needs has to be a constant or be written out in its call.
const Theme downers{"downers",
                    {
                        {"downer", 1.75, [] { SpawnEffect<CDowner>(3.0f, 3.0f, feet, 0xC8C83232); }},
                        {"downer-crosses", 1.75, [] { SpawnDownerCrosses(feet, 3); }},
                        {"spider-webs", 1.05, [] { SpawnSpiderWebs(chest, 4); }},
                        {"web-bind", 1.1, [] { SpawnSpiderWebBind(chest, 4); }},
                        {"converging-rings", 2.05, [] { SpawnConvergingRings(feet, 4); }},
                        {"cure", 1.05, [] { SpawnEffect<CCureBadStatus>(4.0f, feet, 0.0f); }},
                        {"cure-area", 1.75, [] { SpawnCureBadStatus(feet, 8); }},
                        {"revival", 2.85, [] { SpawnEffect<CRevival>(1.5f, feet); }},
                    }};

}  // namespace
}  // namespace gallery

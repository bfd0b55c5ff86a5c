/*
 * Enters a theme of arrow flights, most of them from the far left of the stage to the far right,
 * which lie 20 units apart on either side of the figure.
 */
#include "effect/battle/missiles/arrow.h"
#include "effect/battle/missiles/arrow_shots.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

const Theme arrows{"arrows",
                   {
                       {"bare", 0.8,
                        [] {
                          // SpawnEffect is a template, so the settings are named by type here. The
                          // flight takes 0.6 s, and the limit of 0.8 s leaves time for what
                          // follows it.
                          SpawnEffect<CArrow>(
                              CArrow::Settings{.path = {far_left, overhead, far_right}, .size = 1.5f, .duration = 0.6});
                        }},
                       {"shot-1", 1.7, [] { SpawnArrowShot1(false, 0.5, far_left, far_right, 1); }},
                       {"shot-2", 1.7, [] { SpawnArrowShot2(false, 0.5, far_left, far_right, 1); }},
                       {"shot-3", 1.7, [] { SpawnArrowShot3(false, 0.5, far_left, far_right, 1); }},
                       {"magic-shot-3", 1.7, [] { SpawnArrowShot3(true, 0.5, far_left, far_right, 1); }},
                       {"lob", 1.65,
                        [] {
                          // Ends near the floor, 6 units right of the centre, rather than at chest
                          // height.
                          SpawnLobArrow(far_left, {6, 0.1f, 0}, 7, 1, 0.6);
                        }},
                   }};

}  // namespace
}  // namespace gallery

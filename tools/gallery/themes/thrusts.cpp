/*
 * Lists thrusts and skill hits, each spawned at chest or feet by its callback.
 */
#include "effect/battle/hits/rotate_hit.h"
#include "effect/battle/hits/skill_hit.h"
#include "effect/battle/hits/thrust.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// The direction that the "delayed", "blue" and "red" thrusts share. "sounding" does not use it,
// since CHitThrust2 is given a vector along x instead.
constexpr float rightward = 1.9f;

const Theme thrusts{"thrusts",
                    {
                        {"sounding", 0.6,
                         [] {
                           SpawnEffect<CHitThrust2>(2.5f, chest, Vector3{1, 0, 0}, false);
                         }},
                        {"delayed", 0.7, [] { SpawnThrustAt(chest, 5, rightward, 0.1); }},
                        {"blue", 0.7, [] { SpawnThrustHitBlue(chest, 4, rightward); }},
                        {"red", 0.7, [] { SpawnThrustHitRed(chest, 4, rightward); }},
                        {"rotating", 0.8,
                         [] {
                           // The braces build the last argument in place, so its type is whatever
                           // SpawnRotateHit declares there.
                           SpawnRotateHit(feet, 7, 0.3, {1, 0.4f, 0.3f, 0.8f});
                         }},
                        {"upward", 1.05, [] { SpawnSkillHit10(feet, 6, 0); }},
                    }};

}  // namespace
}  // namespace gallery

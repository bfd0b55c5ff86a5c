/*
 * Lists smoke, dust, fire and blast effects. Entries that need several calls or a settings struct
 * use the functions above the table, and the rest spawn straight from their callbacks.
 */
#include "effect/battle/basic/smoke.h"
#include "effect/battle/basic/explode.h"
#include "effect/battle/basic/puffs.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// Sets four kinds of puff side by side at x -9, -4, 4 and 9, so that they can be compared in one
// view.
void puffs() {
  SpawnSmokeBillboard({-9, 3, 0}, 0xF0F0F0F0, 4);
  SpawnSmokePuff({-4, 3, -2}, 3, 0.9);
  SpawnBreathPuff({4, 3, 0}, 0xC832C832, 3, Slot::Overlay, 0.9);
  SpawnGlowPuff({9, 0, 0}, 0xC86464C8, 1.5f, 0.9);
}

// Leaves sphere and depth_test to the defaults of the settings, and goes from radius 3 to radius
// 11.
void ring_of_fire() {
  SpawnEffect<CExplode>(CExplode::Settings{
      .position = {0, 1, 0}, .end_radius = 11, .color = 0xC8C85032, .duration = 0.8, .size = 3, .start_radius = 3});
}

// The same effect as the ring, but with sphere set, and with the constant CExplode::filled in
// place of a measured end radius. Its fields, like the ring's, have to stay in the order in which
// Settings declares them.
void ball_of_fire() {
  SpawnEffect<CExplode>(CExplode::Settings{.position = chest,
                                           .end_radius = CExplode::filled,
                                           .sphere = true,
                                           .color = 0x8CC85032,
                                           .depth_test = false,
                                           .duration = 0.4,
                                           .size = 4,
                                           .start_radius = 5});
}

const Theme smoke{"smoke",
                  {
                      {"puffs", 0.9, puffs},
                      {"trio", 1.2, [] { SpawnSmokeTrio(chest, 0xC8F0F0F0, 3, {}, 0, 1); }},
                      {"dust", 1.5,
                       [] {
                         SpawnEffect<CSmoke>(math::Vector3{0, 1, 0}, 6.0f, 0xA0C8B496, 0.008, 1.0f, 1.0f);
                       }},
                      {"smoke-ball", 2.2, [] { SpawnEffect<CSmokeBall>(chest, 1.0); }},
                      {"ring-of-fire", 1.7, ring_of_fire},
                      {"ball-of-fire", 1.3, ball_of_fire},
                      {"blast", 0.7, [] { SpawnBlastSprite(chest, 9, 0.7, 0); }},
                  }};

}  // namespace
}  // namespace gallery

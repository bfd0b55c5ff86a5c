/*
 * Lists thrown projectiles, an arrow shot and drains, all crossing from far_left to far_right. The
 * projectiles share one function template, and the others call their own spawners.
 */
#include "effect/battle/missiles/drain.h"
#include "effect/battle/missiles/projectile.h"
#include "effect/kit/kit.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// The kind is a template argument, so each instance is a plain function without parameters that
// fits the table as a callback would. throw_one<3>, for example, spawns a CProjectile of kind 3.
template <int kind>
void throw_one() {
  SpawnEffect<CProjectile>(kind, far_left, overhead, far_right, 1.5f, 0.7);
}

// The first ten entries cover kinds 0 to 9 in order. Their names are typed by hand, so they must
// be kept in step with the kinds that CProjectile knows.
const Theme missiles{"missiles",
                     {
                         {"arrow", 0.95, throw_one<0>},
                         {"glowing-arrow", 1.95, throw_one<1>},
                         {"bursting-arrow", 1.7, throw_one<2>},
                         {"kunai", 0.95, throw_one<3>},
                         {"shuriken", 0.95, throw_one<4>},
                         {"rock", 0.95, throw_one<5>},
                         {"pebble", 0.95, throw_one<6>},
                         {"fire-pot", 2.3, throw_one<7>},
                         {"log", 0.95, throw_one<8>},
                         {"pan", 0.95, throw_one<9>},
                         {"arrow-shot", 0.85, [] { SpawnArrowShot(0.6, far_left, far_right, 6, 1); }},
                         {"blue-drain", 1.6, [] { SpawnDrainBlue(far_left, far_right, 3, 0); }},
                         {"purple-drain", 1.8, [] { SpawnDrainPurple(far_left, far_right, 3, 0.2); }},
                         {"purple-drain-now", 1.6, [] { SpawnDrainPurpleNow(far_left, far_right, 3); }},
                     }};

}  // namespace
}  // namespace gallery

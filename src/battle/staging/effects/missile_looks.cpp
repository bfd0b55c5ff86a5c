/*
 * Spawns an arrow on a path of three points, so that one body serves several codes which differ in
 * beam width and impact level.
 */
#include "battle/staging/effects/missile_looks.h"

#include "effect/battle/missiles/arrow.h"
#include "effect/list/effect.h"
#include "effect/track/paths.h"

namespace velmo::battle::looks {

void arc_arrow(const effect_at_t& at, float beam_width, int impact_level) {
  // The beam width is a ratio of at.z, so beam and arrow keep their proportions: 0.5 with at.z 2
  // gives a beam of 1.
  SpawnEffect<efEffect::CArrow>(efEffect::CArrow::Settings{.path = {at.O, at.M() + efEffect::Up(at.h), at.P},
                                                           .size = at.z,
                                                           .beamWidth = beam_width * at.z,
                                                           .windWidth = 0,
                                                           .level = 0,
                                                           .impactLevel = impact_level,
                                                           .magic = false,
                                                           .duration = at.t});
}

}  // namespace velmo::battle::looks

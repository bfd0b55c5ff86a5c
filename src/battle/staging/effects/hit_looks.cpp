/*
 * Spawns the particles and sounds of hits that need several calls or a computed value. The looks
 * are placed at at.P and take their sizes from at.S, except for thunder, whose size the caller
 * passes in. knife_angle only converts an angle, and nothing is kept between calls.
 */
#include "battle/staging/effects/hit_looks.h"

#include <algorithm>

#include "effect/battle/basic/explode.h"
#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/streaks.h"
#include "effect/battle/elements/thunder_strike.h"
#include "effect/list/effect.h"
#include "effect/sound/play_se.h"

namespace velmo::battle::looks {

void explosion(const effect_at_t& at) {
  constexpr float least_ball = 1.3f;
  // The ball size has a floor of 1.3, which holds until at.S passes about 4.33: at.S 2 gives 0.6
  // and so 1.3, while at.S 6 gives 1.8.
  SpawnEffect<efEffect::CExplode>(efEffect::CExplode::Settings{.position = at.P,
                                                               .end_radius = at.S,
                                                               .sphere = true,
                                                               .color = 0x8CC85032,
                                                               .masks = normal_effect_mask,
                                                               .depth_test = false,
                                                               .duration = 0.5,
                                                               .size = std::max(least_ball, 0.3f * at.S),
                                                               .start_radius = 0});
}

void cut(const effect_at_t& at, const cut_t& look) {
  constexpr float stroke = 0.15f;
  constexpr double spark_time = 0.6;
  SpawnHitFlash(at.P, look.color, look.glow, at.S, at.A, look.stretch, 0);
  // The reach of the sparks grows with at.S, but their number and time do not.
  SpawnSparkBurst(at.P, look.sparks, stroke, look.spread * at.S, look.count, spark_time, 0);
  SpawnRingBurst(at.P, look.glow, at.S, 1, 1.0f, 0);
}

float knife_angle(float degrees, float direction) {
  constexpr float full_turn = 360;
  constexpr float radians_per_degree = 0.017453292f;
  // The wrap comes before the mirror: -30 becomes 330, which a negative direction turns into 30,
  // about 0.52 radians. At most one turn is added.
  if (degrees < 0) degrees += full_turn;
  if (direction < 0) degrees = full_turn - degrees;
  return degrees * radians_per_degree;
}

void thunder_strike(const effect_at_t& at, int count, float size, bool blue, bool diamond) {
  SpawnThunderStrike(at.P, count, size, blue ? 1 : 0, diamond);
  PlaySe("ef153");
  PlaySe("ef931");
}

}  // namespace velmo::battle::looks

/*
 * Spawns smoke a quarter of at.S above at.P, either as two still billboards or as one running
 * smoke effect, both in the same translucent grey.
 */
#include "battle/staging/effects/smoke_looks.h"

#include <cmath>

#include "effect/battle/basic/puffs.h"
#include "effect/battle/basic/smoke.h"
#include "effect/list/effect.h"
#include "platform/math/angle.h"
#include "vlib/random/shared_random.h"

namespace velmo::battle::looks {
namespace {

constexpr uint32_t smoke_grey = 0xA0F0F0F0;

}  // namespace

void smoke_puffs(const effect_at_t& at) {
  const math::Vector3 centre = at.P + math::Vector3{0, at.S / 4, 0};
  SpawnSmokeBillboard(centre, smoke_grey, at.S);
  // With draws from 0 to 1, the second puff lies 0.5 to 0.7 of at.S away at the same height and
  // has 0.5 to 0.7 of its size. For at.S 2 both ranges are 1.0 to 1.4.
  const float reach = 0.7f - 0.2f * RandFloatClosed();
  const float turn = math::two_pi * RandFloat();
  const float size = (0.5f + 0.2f * RandFloatClosed()) * at.S;
  const float away = reach * at.S;
  SpawnSmokeBillboard(centre + math::Vector3{std::cos(turn) * away, 0, std::sin(turn) * away}, smoke_grey, size);
}

void smoke_column(const effect_at_t& at) {
  constexpr double interval = 0.015;
  constexpr double head_start = 0.4;
  SpawnEffect<efEffect::CSmoke>(at.P + math::Vector3{0, at.S / 4, 0}, at.S, smoke_grey, interval, 1.0f, 0.0f).time =
      head_start;
}

}  // namespace velmo::battle::looks

/*
 * Applies three effects to the participants of an action: a level gain, an immediate defeat and
 * the copying of an ability. Each compute counts participations before it goes through the
 * targets. The defeat changes only the participant's running values, while the other two write to
 * the live unit and then call invalidate_logical on it.
 */
#include <algorithm>

#include "battle/rules/activeinf.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"

namespace velmo::battle::activeinf {
namespace {

constexpr uint32_t ability_family = 0x02;

}  // namespace

// --- Growth ---

verdict_t grow_t::evaluate_target(work_t& actor, work_t& target, compute_one_t& one, int32_t polarity,
                                  int32_t stat) const {
  const verdict_t verdict = activeinf_ex::evaluate_target(actor, target, one, polarity, stat);
  // The first effect to reach the target marks it hit, so participations must be counted before
  // this runs. The verdict is passed on unchanged.
  if (target.participations == 1) target.hit = true;
  return verdict;
}

bool grow_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  for (const work_ptr& target : targets) {
    if (!target || !evaluate_target(actor, *target, one, polarity::good, 0).pass) continue;
    if (const auto unit = target->live_unit()) {
      ++unit->level_bonus;
      unit->invalidate_logical();
    }
  }
  return true;
}

// --- Defeat at once ---

bool kill_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  for (const work_ptr& entry : targets) {
    if (!entry) continue;
    work_t& target = *entry;
    // The verdict is ignored here, so a target that fails the judgement is defeated all the same.
    evaluate_target(actor, target, one, polarity::bad, static_cast<int32_t>(stat_t::hp));
    const float maximum = target.logical ? target.logical->stats.hp : 0;
    // The larger of maximum and running HP is taken: with a maximum of 100 and 30 HP left,
    // hp_delta falls by 100.
    target.hp_delta -= std::max(maximum, target.hp);
    target.hp = 0;
    target.dead = target.killed_outright = true;
    target.polarity = polarity::bad;
    if (target.death_mark != 0) target.death_mark = 1;
  }
  return true;
}

// --- Copying an ability ---

bool attach_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  for (const work_ptr& target : targets) {
    if (!target || !evaluate_target(actor, *target, one, polarity::good, 0).pass) continue;
    const auto source = target->live_unit();
    const auto taker = actor.live_unit();
    if (!source || !taker) continue;
    const int32_t ability = source->passives.attached_ability();
    // The top byte must equal ability_family: 0x02000005 passes, 0x03000005 does not.
    if (ability == 0 || static_cast<uint32_t>(ability) >> 24 != ability_family) continue;
    taker->passives.attach_ability(ability, taker->side, source->passives.known_abilities.contains(ability));
    taker->invalidate_logical();
  }
  return true;
}

}  // namespace velmo::battle::activeinf

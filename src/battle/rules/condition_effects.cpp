/*
 * Gives conditions to, or takes them from, an action's targets or its actor. Each compute counts
 * the participations, evaluates the receiver with a polarity that tells whether the change is good
 * or bad for it, and then changes the unit's passives. The counting has to come first, because
 * evaluate_target treats a count of 1 as the receiver's first effect. target_state and follow_up
 * hold each effect's own tests; for the adding effects the former looks at whether the receiver is
 * alive and the latter at whether it counts as hit.
 */
#include <cmath>

#include "battle/rules/activeinf.h"
#include "battle/rules/landing.h"
#include "battle/rules/passives.h"
#include "battle/unit/unit.h"
#include "gamedata/rules/conditions.h"

namespace velmo::battle::activeinf {
namespace {

/// What receiving the condition means for its receiver.
int32_t adding_polarity(const condition_record_t* record) {
  // Harmful is tested first, so a condition with both flags counts as bad to receive. An unknown
  // condition is neutral.
  if (record && record->has(condition_flag::harmful)) return polarity::bad;
  if (record && record->has(condition_flag::beneficial)) return polarity::good;
  return polarity::neutral;
}

/// What losing it means: the opposite. Of the groups, losing the disabling or the harmful ones is good.
int32_t removing_polarity(int32_t condition_id, const condition_record_t* record) {
  // The id may name a whole group instead of one condition, so the groups are settled before the
  // record's flags are read.
  switch (condition_id) {
    case condition_group::disabling:
    case condition_group::harmful: return polarity::good;
    case condition_group::beneficial: return polarity::bad;
    default: break;
  }
  if (record && record->has(condition_flag::harmful)) return polarity::good;
  if (record && record->has(condition_flag::beneficial)) return polarity::bad;
  return polarity::neutral;
}

// An unknown condition falls back to the ordinary kind.
int32_t adding_kind(int32_t condition_id) {
  const condition_record_t* record = find_condition(condition_id);
  return record && record->has(condition_flag::planned_early) ? kind::early_condition : kind::other;
}

// Group ids pass as known in del_con_self_t::target_state even without a record of their own.
bool is_group(int32_t id) {
  using namespace condition_group;
  return id == disabling || id == beneficial || id == harmful;
}

/// Takes the condition from the participant's unit, and keeps the visual that the unit gives up.
void remove_condition(work_t& participant, compute_one_t& one, int32_t condition_id) {
  const auto unit = participant.live_unit();
  if (!unit) return;
  unit->passives.remove(condition_id);
  // The unit's logical state was built with the condition still in place, so it has to be dropped
  // after the removal.
  unit->invalidate_logical();
  show_condition_visual(one, participant, condition_id);
}

/// A condition landed on the participant.
void landed(work_t& participant, compute_one_t& one, const condition_record_t& record, bool with_visual) {
  if (with_visual) show_condition_visual(one, participant, record.id);
  // Noted on the participant only for disabling conditions; the voice request below is made for
  // each one that lands.
  if (record.has(condition_flag::disabling)) participant.status_landed = true;
  request_condition_voice(participant, record.id);
}

}  // namespace

verdict_t condition_effect_t::evaluate_target(work_t& actor, work_t& target, compute_one_t& one, int32_t polarity,
                                              int32_t stat) const {
  // The verdict is returned unchanged: a first effect that failed still does nothing itself, but
  // hit stays true for the follow_up tests of later effects.
  const verdict_t verdict = activeinf_ex::evaluate_target(actor, target, one, polarity, stat);
  // Later effects of the action still reach a target that this one missed.
  if (target.participations == 1) target.hit = true;
  return verdict;
}

// --- Adding a condition to the targets ---

add_condition_t::add_condition_t(const add_condition_parameters_t& parameters)
    : condition_effect_t(static_cast<int32_t>(effect_code_t::add_condition), parameters.condition),
      chance_(parameters.chance),
      self_condition_(parameters.actor_condition),
      extra_turns_(parameters.extra_turns) {}

int32_t add_condition_t::kind_code() const { return adding_kind(condition_); }

bool add_condition_t::landing_test(work_t& actor, work_t& target, compute_one_t& one, bool first) const {
  const condition_record_t* record = find_condition(condition_);
  // Tested against the actor before the roll. A reflected condition fails here, whatever the roll
  // gives.
  const bool reflected = record && reflection_check(target, actor, one, *record);
  // The roll is drawn whatever the rest says.
  const bool rolled = landing_roll(condition_, chance_, target);
  // The first effect needs a living target, while a later one relies on the hit flag left by those
  // before it.
  const bool standing = first ? target.logical && target.logical->alive : target.hit;
  return !reflected && standing && rolled;
}

verdict_t add_condition_t::target_state(work_t& actor, work_t& target, compute_one_t& one) const {
  return {landing_test(actor, target, one, true), false};
}

verdict_t add_condition_t::follow_up(work_t& actor, work_t& target, compute_one_t& one) const {
  return {landing_test(actor, target, one, false), false};
}

bool add_condition_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  const condition_record_t* record = find_condition(condition_);
  // A chance of 1 or more is passed on to resistance_check as certain; NaN is not.
  const bool certain = !std::isnan(chance_) && chance_ >= 1;
  for (const work_ptr& entry : targets) {
    if (!entry) continue;
    work_t& target = *entry;
    // The evaluation runs even for an unknown condition, which is dropped only afterwards, so its
    // marks on the target are still made.
    if (!evaluate_target(actor, target, one, adding_polarity(record), 0).pass || !record) continue;
    // Cleared before the resistance test, so a condition that is resisted has this effect too.
    if (target.covers()) target.death_mark = -1;
    if (resistance_check(target, one, condition_, record, certain).first) continue;
    if (!give_condition(target, *record, actor, extra_turns_)) continue;
    landed(target, one, *record, true);
    const condition_record_t* own = self_condition_ != 0 ? find_condition(self_condition_) : nullptr;
    // The actor's own condition depends on the target's having landed and is tried again for each
    // such target: three landings make three attempts. The target is passed as the giver, and no
    // visual is kept.
    if (own && give_condition(actor, *own, target, 0)) landed(actor, one, *own, false);
  }
  return true;
}

// --- Adding a condition to the actor ---

int32_t add_con_self_t::kind_code() const { return adding_kind(condition_); }

// No chance is rolled here: a living receiver and a known condition are enough.
verdict_t add_con_self_t::target_state(work_t&, work_t& target, compute_one_t&) const {
  return {target.logical && target.logical->alive && find_condition(condition_), false};
}

verdict_t add_con_self_t::follow_up(work_t&, work_t& target, compute_one_t&) const {
  return {target.hit && find_condition(condition_), false};
}

bool add_con_self_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  const condition_record_t* record = find_condition(condition_);
  // The actor is evaluated as its own target; the listed targets only have their participations
  // counted.
  if (!evaluate_target(actor, actor, one, adding_polarity(record), 0).pass || !record) return true;
  if (give_condition(actor, *record, actor, 0)) landed(actor, one, *record, true);
  return true;
}

// --- Removing a condition from the targets ---

bool del_condition_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  const int32_t polarity = removing_polarity(condition_, find_condition(condition_));
  for (const work_ptr& entry : targets) {
    // The polarity was worked out once, since it depends on the condition and not on the target.
    if (entry && evaluate_target(actor, *entry, one, polarity, 0).pass) remove_condition(*entry, one, condition_);
  }
  return true;
}

// --- Removing a condition from the actor ---

verdict_t del_con_self_t::target_state(work_t&, work_t& target, compute_one_t&) const {
  const bool known = is_group(condition_) || find_condition(condition_);
  return {target.logical && target.logical->alive && known, false};
}

// Repeats the first test and ignores the hit flag, so an earlier miss does not stop the removal.
verdict_t del_con_self_t::follow_up(work_t& actor, work_t& target, compute_one_t& one) const {
  return target_state(actor, target, one);
}

bool del_con_self_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  const int32_t polarity = removing_polarity(condition_, find_condition(condition_));
  if (!evaluate_target(actor, actor, one, polarity, 0).pass) return true;
  // Marked as soon as the evaluation passes, whether or not the actor held the condition.
  actor.hit = actor.affected = true;
  remove_condition(actor, one, condition_);
  return true;
}

}  // namespace velmo::battle::activeinf

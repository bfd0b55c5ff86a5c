#pragma once

#include <cstdint>
#include <utility>

#include "battle/rules/reactions.h"
#include "battle/rules/work.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/stats/stat_block.h"

/// Whether a condition reaches a unit during an action, and the repair passives that join a repair or a drain.
namespace velmo::battle::activeinf {

/// The roll of the landing chance of a condition on the target: the effect's `chance`, or the record's for the
/// target's group when that is NaN. Fails without a record.
bool landing_roll(int32_t condition_id, double chance, const work_t& target);

/// Whether a revcondition passive of the holder turns the condition back onto the giver, who then receives it.
bool reflection_check(work_t& holder, work_t& giver, compute_one_t& one, const condition_record_t& record);

/// Whether the holder resists the condition, and the passive that showed it.
std::pair<bool, int32_t> resistance_check(work_t& holder, compute_one_t& one, int32_t condition_id,
                                          const condition_record_t* record, bool certain);

/// The giver's action passives of that answer flag may give their condition to the receiver. The condition reported,
/// or 0.
int32_t action_passive_step(work_t& giver, work_t& receiver, compute_one_t& one, bool answering);

/// The receiver's unit takes the condition from the giver; false when no entry was added. Drops its snapshot.
bool give_condition(work_t& receiver, const condition_record_t& record, const work_t& giver, int32_t extra_turns);
/// The condition's immediate effect on the participant under the code, when it has one.
void show_condition_effect(compute_one_t& one, int32_t code, const work_t& participant, int32_t condition_id);
/// What the participant's unit gives for the condition's lasting visual, kept for the staging.
void show_condition_visual(compute_one_t& one, const work_t& participant, int32_t condition_id);

/// The repair passives of the source (given) and of the receiver (received) for the stat, by grouped extremes.
double repair_passive_sum(work_t& source, work_t& receiver, stat_t stat, compute_one_t& one, int32_t code);

}  // namespace velmo::battle::activeinf

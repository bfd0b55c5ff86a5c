#pragma once

#include "battle/rules/activeinf.h"

namespace velmo::battle::activeinf {

/// Runs a skill's effects for one action: a protector steps in for a target, the action takes its element, every
/// effect computes, and the participants' changes become figures, miss marks, voices and the actor's experience.
/// True when some effect's `compute` did. Null targets are passed over.
bool run_skill_effects(work_t& actor, const activeinf_list_t& effects, work_list_t& targets, compute_one_t& one);

/// The end-of-action figures and voices of one participant. Sets `missed` when it shows a miss.
void summarize_participant(compute_one_t& one, bool& missed, work_t& participant);

/// The seconds for which the staging waits after showing the bundle.
double reaction_wait_time(const reaction_bundle_t& bundle);

}  // namespace velmo::battle::activeinf

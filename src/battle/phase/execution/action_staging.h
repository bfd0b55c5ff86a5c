#pragma once

#include <memory>
#include <vector>

#include "battle/phase/unit_result.h"

namespace velmo::battle::phase {

struct action_t;

/// How each target of the action shows in its motion: hit or not, covered by whom, with which element.
std::vector<unit_result_t> unit_results(const action_t& action);

/// Stages a carried-out action: the actor turns to its target and plays the skill's motion (without one, only the
/// figures show); at its hits the targets flinch, step aside or dash in to cover another; then the reactions of the
/// action show in the order of their codes. The targets' motion queues wait meanwhile. Answers a node that ends with
/// the last of it.
std::weak_ptr<void> stage_action(const action_t& action);

}  // namespace velmo::battle::phase

#pragma once

#include <memory>
#include <vector>

#include "battle/phase/unit_result.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase {

struct action_t;

/// Marks the participants that the action defeated as fallen, each credited to the actor that felled it, so that the
/// settlement finds whom to reward once they have left. Answers their result records, for the "dying" task.
std::vector<unit_result_t> mark_fallen(const action_t& action);

/// The participants that lost HP, for the stage's vitality events: a blow that fells a unit lowers its vitality too.
std::vector<std::weak_ptr<unit::unit_t>> weakened(const action_t& action);

}  // namespace velmo::battle::phase

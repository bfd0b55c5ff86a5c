#pragma once

#include <memory>
#include <vector>

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase {

struct action_t;

/// How long a fallen unit takes to fade away.
inline constexpr double fall_seconds = 0.5;

/// Sends the participants that the action defeated out of the battle: each is credited to the actor that felled it,
/// and only then leaves, so that the settlement finds whom to reward. Answers them.
std::vector<std::shared_ptr<unit::unit_t>> send_off_fallen(const action_t& action);

/// The stage's vitality events for the participants that lost HP and still stand, then its defeat events for the
/// fallen, with the actor as the one who defeated them.
void fire_fall_events(const action_t& action, const std::vector<std::shared_ptr<unit::unit_t>>& fallen);

}  // namespace velmo::battle::phase

#pragma once

namespace velmo::battle {

/// The opponent's reinforcement candidates by terrain class.
struct reinforcement_pools_t {};

}  // namespace velmo::battle

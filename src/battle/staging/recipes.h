#pragma once

#include <functional>
#include <memory>

#include "battle/staging/motion/container.h"

namespace velmo::battle::motion {

// Chains that the battle grows behind what a unit already does. Each answers the node it queued.

multi_queue::node_t::pointer_t push_callback(container_t& motions, std::function<void()> function);
multi_queue::node_t::pointer_t push_passive_anime(unit::unit_t& unit, int32_t kind, int32_t wait, double seconds);
multi_queue::node_t::pointer_t push_singly_id(unit::unit_t& unit, int32_t id);
multi_queue::node_t::pointer_t push_dying(unit::unit_t& unit, double seconds);

}  // namespace velmo::battle::motion

#include "battle/staging/recipes.h"

namespace velmo::battle::motion {

multi_queue::node_t::pointer_t push_callback(container_t&, std::function<void()>) { return nullptr; }
multi_queue::node_t::pointer_t push_passive_anime(unit::unit_t&, int32_t, int32_t, double) { return nullptr; }
multi_queue::node_t::pointer_t push_singly_id(unit::unit_t&, int32_t) { return nullptr; }
multi_queue::node_t::pointer_t push_dying(unit::unit_t&, double) { return nullptr; }

}  // namespace velmo::battle::motion

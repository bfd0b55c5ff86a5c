#include "battle/system/system.h"

namespace velmo::battle {

bool system_t::look_at(float, math::Vector3) { return false; }

}  // namespace velmo::battle

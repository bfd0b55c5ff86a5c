#pragma once

#include <cstdint>
#include <memory>

namespace velmo::battle::unit {
class puppet_t;
}

namespace velmo::battle {

/// An effect that accompanies a unit's puppet; it lasts while the handle is held.
std::shared_ptr<void> make_attendant(int32_t kind, unit::puppet_t& puppet, float scale);

}  // namespace velmo::battle

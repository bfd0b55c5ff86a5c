#pragma once

#include <cstdint>

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::activeinf {

/// Plays an immediate effect kind on the unit at once, through a marker of that unit alone.
void install_effect_now(int32_t kind, unit::unit_t& unit);

}  // namespace velmo::battle::activeinf

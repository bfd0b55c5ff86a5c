#pragma once

#include <cstdint>

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle {

/// Installs the immediate effect kind on a marker on the unit at once; with `silent`, effects and voices are silent
/// meanwhile.
void install_stage_effect(int32_t kind, unit::unit_t& unit, bool silent);

}  // namespace velmo::battle

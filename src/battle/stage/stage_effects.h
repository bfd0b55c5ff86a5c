#pragma once

#include <cstdint>

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle {

/// The immediate effects that the stage plays on units as they appear and leave.
namespace effect_kind {
inline constexpr int32_t player_appears = 4;
inline constexpr int32_t other_appears = 5;
inline constexpr int32_t leaves = 6;
inline constexpr int32_t leaves_with_flash = 14;
}  // namespace effect_kind

/// Installs the effect on a marker on the unit at once; with `silent`, effects and voices are silent meanwhile.
void install_stage_effect(int32_t kind, unit::unit_t& unit, bool silent);

}  // namespace velmo::battle

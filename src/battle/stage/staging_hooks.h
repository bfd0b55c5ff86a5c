#pragma once

#include <cstdint>
#include <functional>

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle {

/// The staging's immediate effects that the stage plays on units as they appear and leave: kinds 4 (a unit of the
/// player's side appears), 5 (one of another side), 6 and 14 (a unit leaves). Each is installed on a marker placed on
/// the unit, at once. The staging fills this in; while it is unset, units appear and leave without an effect.
struct stage_staging_hooks_t {
  std::function<void(int32_t kind, unit::unit_t& unit)> install_effect;
};

inline stage_staging_hooks_t stage_staging_hooks;

namespace effect_kind {
inline constexpr int32_t player_appears = 4;
inline constexpr int32_t other_appears = 5;
inline constexpr int32_t leaves = 6;
inline constexpr int32_t leaves_with_flash = 14;
}  // namespace effect_kind

/// Installs the effect, with effects and voices silent for the time of the installation when `silent`.
void install_stage_effect(int32_t kind, unit::unit_t& unit, bool silent);

}  // namespace velmo::battle

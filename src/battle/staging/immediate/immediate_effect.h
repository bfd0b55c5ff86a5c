#pragma once

#include <cstdint>

#include "battle/staging/marks/mark.h"

/// The 42 ready-made reactions that any part of the battle fires at once on units or places: stat streams, heals,
/// revival, condition visuals, element combos, pop-ups and numbers. "btSingly" says where on a figure each shows.
///
///     single_marker_t marker(unit);
///     install_effect({condition_effect_code(condition_id), 0}, marker, true);
namespace velmo::battle {

/// Names one firing of an immediate effect kind.
struct effect_ref_t {
  int32_t kind = 0;  ///< 1 to 42; 0 none.
  int32_t arg = 0;   ///< What the kind shows: an element, a number.

  auto operator<=>(const effect_ref_t&) const = default;
};

inline constexpr int32_t immediate_kind_count = 42;

/// The kinds that the battle fires by name.
namespace immediate_kind {
inline constexpr int32_t red_flash = 4;      ///< A player's unit appears; an anger gauge has just filled.
inline constexpr int32_t blue_flash = 5;     ///< Any other unit appears, a summoned one too.
inline constexpr int32_t magic_square = 6;   ///< A unit leaves the battle.
inline constexpr int32_t blood_splash = 14;  ///< A unit leaves it with a flash.
inline constexpr int32_t miss = 33;
inline constexpr int32_t level_up = 34;  ///< The pop-up.
inline constexpr int32_t hp_gain = 35;   ///< The figures, with the amount as the argument.
inline constexpr int32_t mp_gain = 36;
inline constexpr int32_t hp_loss = 37;
inline constexpr int32_t mp_loss = 38;
inline constexpr int32_t flower_disc = 40;  ///< On each cell of a flower that a unit stands on.
}  // namespace immediate_kind

/// Fires the kind on every mark: on units at the kind's height on each unit's body (place marks are passed over), or
/// else at each mark's `pos`; 0.01 above either. A kind outside 1 to 42, or one without a row in "btSingly", shows
/// nothing.
void install_effect(const effect_ref_t& ref, marker_t& marker, bool on_units);

/// Fires the kind on the ground at a position in cell units.
void fire_effect_at_cell(const effect_ref_t& ref, float x, float y);

// The combo (kind 2) and the rings (kind 3) in the colour of an element.
effect_ref_t element_effect_ref(int32_t element);
effect_ref_t element_effect_ref3(int32_t element);

/// The kind that shows a unit's condition, or 0.
int32_t condition_effect_code(int32_t condition_id);

}  // namespace velmo::battle

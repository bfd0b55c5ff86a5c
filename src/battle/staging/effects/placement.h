#pragma once

#include "battle/staging/effects/effect_context.h"
#include "platform/math/vector.h"

// Where a step's effects show. "to" is a ratio t, a flag, or [kind, t or flag, side, forward]:
//
// | kind | the effects show                                                              | marker        |
// |------|-------------------------------------------------------------------------------|---------------|
// | 0    | at the target point, t × two height units above its ground                    | one place     |
// | 1    | on the first target whose standing inside the grid matches the point's, at t  | one place     |
// | 2    | on the acting unit's body at t                                                | one place     |
// | 3    | on the one target's body at t, or the centre of all targets; also kind < 0    | one place     |
// | 4    | at target position "to_no", as kind 0                                         | one place     |
// | 5    | on every target of `targets` at t                                             | `targets`     |
// | 6    | on every target of `targets_b` at t; also kinds above 7                       | `targets_b`   |
// | 7    | on every target of `targets_b`, scattered around its body                     | `targets_b`   |
//
// t 0 is the foot and 1 the head; NaN the ground. A true flag lifts the effects to the height of "from". Side and
// forward shift them, in cells, relative to the line from the acting unit.
namespace velmo::battle {

/// Sets the step's shift and answers the marker whose marks receive its effects. Kinds 5 to 7 write the marks' `pos`
/// for the rest of the run.
marker_t* resolve_placement(effect_context_t& context);

/// Where the effect shows on a mark, shifted as the step says.
math::Vector3 effect_position(const effect_context_t& context, const mark_t& mark);

/// The ground of a position in cell units, t × two height units above it where t is a number other than 0.
math::Vector3 point_position(grid::grid_f position, float t);

/// A random point within 0.4 cells around the mark's body, between a quarter and three quarters up it.
void scatter_mark(const mark_t& mark);

void set_mark_lerp(const mark_t& mark, float t);

}  // namespace velmo::battle

#pragma once

#include "battle/staging/effects/handler.h"

// The shots of the handlers that are one body for several codes.
namespace velmo::battle::looks {

/// An arrow that flies from the origin over the midpoint, raised by the height, to the mark.
void arc_arrow(const effect_at_t& at, float beam_width, int impact_level);

}  // namespace velmo::battle::looks

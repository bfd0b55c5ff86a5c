#pragma once

#include "battle/staging/effects/handler.h"

// The smoke of the handlers whose look is more than a call.
namespace velmo::battle::looks {

/// A puff of smoke a quarter of the scale up, and a smaller one beside it.
void smoke_puffs(const effect_at_t& at);
/// A ring of dust that rolls out from the mark, already 0.4 s on its way.
void smoke_column(const effect_at_t& at);

}  // namespace velmo::battle::looks

#pragma once

#include <array>

#include "battle/staging/effects/handler.h"

namespace velmo::battle {

inline constexpr int32_t effect_handler_count = 124;

/// By code; entry 0, and any code without a handler, is an empty row.
using effect_handler_table_t = std::array<effect_row_t, effect_handler_count + 1>;

const effect_handler_table_t& effect_handler_table();

}  // namespace velmo::battle

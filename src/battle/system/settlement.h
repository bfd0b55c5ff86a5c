#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace velmo::battle {

/// What the settlement counts during the battle and what it hands out at its end.
struct settlement_t {};

}  // namespace velmo::battle

#pragma once

#include <cstdint>
#include <optional>

#include "battle/phase/phase.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase {

/// The skill use that a carried item offers its carrier: the skill that the item's passives grant, at its cost for the
/// unit, usable when the unit may use such a skill now and has the MP. None when the unit does not carry the item or
/// the item grants no skill. A commander with the item's id spends the item when the use is carried out.
std::optional<command_t> item_command(unit::unit_t& unit, int32_t item_id);

}  // namespace velmo::battle::phase

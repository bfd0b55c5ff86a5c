#pragma once

#include <cstdint>
#include <optional>

#include "battle/phase/phase.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase {

/// A skill carried as an item (kind 2), which using it spends. Equipment that teaches a skill keeps teaching it, and
/// the skill menu offers that skill.
bool is_skill_item(int32_t item_id);

/// The skill use that a carried skill item (kind 2) offers its carrier: the skill that the item's passives grant, at
/// its cost for the unit, usable when the unit may use such a skill now and has the MP. None when the unit does not
/// carry the item, the item is of another kind (equipment that teaches a skill is not used up) or grants no skill. A
/// commander with the item's id spends the item when the use is carried out.
std::optional<command_t> item_command(unit::unit_t& unit, int32_t item_id);

}  // namespace velmo::battle::phase

/*
 * Turns a carried skill item into a command for its carrier. The item must be among the unit's
 * items and of the skill kind before its passives are searched for a skill. Nothing is spent here:
 * the command only records skill, cost and whether it can be used now.
 */
#include "battle/phase/execution/item_use.h"

#include <algorithm>

#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "gamedata/passive/kinds.h"
#include "gamedata/passive/passive_table.h"
#include "gamedata/tables/items.h"

namespace velmo::battle::phase {
namespace {

// The first grant that leads to a known skill wins. Grants with id 0 or an id without a skill are
// passed over, so a later one can still serve.
const skill_record_t* granted_skill(int32_t item_id) {
  for (const passiveinf::passive_ptr& passive : passiveinf::find_passives(item_id)) {
    const auto* grant = passive->as<passiveinf::skill_t>();
    if (!grant || grant->skill == 0) continue;
    if (const skill_record_t* skill = find_skill(grant->skill)) return skill;
  }
  return nullptr;
}

}  // namespace

bool is_skill_item(int32_t item_id) {
  const bt_item_t* item = find_item_info(item_id);
  return item && item->kind == item_kind_t::skill;
}

std::optional<command_t> item_command(unit::unit_t& unit, int32_t item_id) {
  const auto& entries = unit.items.entries();
  const bool carried = std::ranges::any_of(entries, [&](const auto& entry) { return entry.item_id == item_id; });
  const skill_record_t* skill = carried && is_skill_item(item_id) ? granted_skill(item_id) : nullptr;
  if (!skill) return std::nullopt;
  const std::shared_ptr<unit::logical_t> logical = unit.logical();
  command_t command;
  command.skill = skill;
  command.skill_id = skill->id;
  command.cost = compute_rate_amount(*skill, logical.get());
  command.chance = 1;
  const bool kind_allowed =
      skill->has(skill_flag::basic) ? logical->abilities.can_use_flagged : logical->abilities.can_use_other;
  // Lack of MP or a barred kind of skill still yields a command, only marked unusable; an empty
  // result means that there is no such use at all.
  command.usable = kind_allowed && logical->vitals.mp >= static_cast<float>(command.cost);
  return command;
}

}  // namespace velmo::battle::phase

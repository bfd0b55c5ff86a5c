/*
 * Closes a unit's account at the end of a battle. Its items go into the settlement's tallies
 * first, then its way out is settled, and a unit that fell or went is recorded with the hit
 * responsible.
 */
#include <utility>

#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "gamedata/tables/items.h"

namespace velmo::battle::unit {
namespace {

// An id without a table entry counts as not equipment.
bool is_equipment(int32_t item_id) {
  const bt_item_t* item = find_item_info(item_id);
  return item && item->kind == item_kind_t::equipment;
}

/// Counts what the unit carried at the end: the party's items into the party's tallies, and what enemies took from
/// the party into the loot.
void tally_items(unit_t& unit, settlement_t& tally) {
  std::vector<item_list_t::entry_t>& entries = unit.items.entries();
  const auto count = [&](const item_list_t::entry_t& entry) {
    ++(is_equipment(entry.item_id) ? tally.held : tally.other)[entry.item_id];
  };
  if (unit.side == side::player && (unit.flags & flag::main_party)) {
    for (const auto& entry : entries) count(entry);
  } else if (unit.side == side::player) {
    // For a player's unit outside the main party, items that came from another unit are tallied
    // whatever their kind, and taken off it. Of its own, the loop below counts only equipment
    // whose source is `main`.
    std::erase_if(entries, [&](const item_list_t::entry_t& entry) {
      if (entry.source.battle_id == unit.battle_id) return false;
      count(entry);
      return true;
    });
    for (const auto& entry : entries) {
      if (entry.source.main && is_equipment(entry.item_id)) ++tally.held[entry.item_id];
    }
  } else {
    for (const auto& entry : entries) {
      if (entry.source.main && is_equipment(entry.item_id)) ++tally.loot[entry.item_id];
    }
  }
  entries.clear();
}

}  // namespace

void unit_t::finish_battle(const phase::unit_result_t*) {
  // Clearing the flag as it is read makes a second call do nothing, so no item or kill is counted
  // twice.
  if (!std::exchange(bookkeeping_pending, false)) return;
  attendant.reset();
  condition_visuals.clear();
  tally_items(*this, system->settlement);
  // Must come before the test below, which would otherwise pass over a unit that has left but is
  // still listed as in battle.
  if (out == out_state::in_battle && has_left()) set_out_state(out_state::gone);
  const bool fallen = out == out_state::fallen || out == out_state::fallen_credited;
  if (!fallen && out != out_state::gone) return;
  static const source_record_t nobody;
  // A unit that is gone without falling gets the empty record, so its entry names no real
  // opponent.
  const source_record_t& record = out == out_state::fallen            ? last_hit
                                  : out == out_state::fallen_credited ? credited_hit
                                                                      : nobody;
  if (fallen && side == side::enemy && record.side == side::player) system->credit_kill(*this, record);
  if (!(flags & flag::anonymous)) {
    system->record_fall(record.unit_id, unit_id, fall_action_count, fallen && side != side::player);
  }
}

}  // namespace velmo::battle::unit

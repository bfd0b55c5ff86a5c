/*
 * Writes the date, time and title of each slot into its save and load entries, and marks the
 * newest slot of the player's group and of the automatic group separately.
 */
#include "scenario/save/menu_entries.h"

#include <fmt/printf.h>

#include "platform/host/calendar.h"
#include "scenario/save/slot_table.h"

namespace {

std::string SlotText(const SaveSlotInfo& row) {
  if (!row.used) return "データ無し"_sjis;
  const int64_t time = platform::to_seconds_since_1970(row.time);
  return fmt::sprintf("%s %s %s", platform::date_text(time), platform::time_text(time), row.header.Title());
}

void UpdateSaveMenuItem(platform::Menu& menu, int slot, bool newest) {
  const auto update = [&](uint32_t command, bool enabled) {
    platform::MenuItem* item = menu.find(command);
    // The menu passed in may lack this command, and then there is nothing to update.
    if (!item) return;
    item->text = SlotText(SaveSlotTable()[slot]);
    item->enabled = enabled;
    item->is_default = newest;
  };
  // Saving is offered for a player slot even while it is empty, but loading needs a slot in use.
  update(SaveCommandOf(slot), IsPlayerSlot(slot));
  update(LoadCommandOf(slot), IsSlotUsed(slot));
}

void UpdateGroup(platform::Menu& menu, int first, int last) {
  // With no slot in use this is no_slot, which matches none in the loop, so no entry becomes the
  // default.
  const int newest = NewestSlot(first, last);
  for (int slot = first; slot <= last; ++slot) UpdateSaveMenuItem(menu, slot, slot == newest);
}

}  // namespace

void UpdateSaveMenuItems(platform::Menu* menu) {
  if (!menu) menu = platform::host().window().menu();
  if (!menu) return;
  UpdateGroup(*menu, 0, player_slot_count - 1);
  UpdateGroup(*menu, first_auto_slot, last_auto_slot);
  if (platform::MenuItem* exit = menu->find(command_id::exit)) exit->close_icon = true;
}

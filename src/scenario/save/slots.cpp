/*
 * Turns window commands into slots and slots into the paths of their files.
 */
#include "scenario/save/slots.h"

#include "base/files/resource_path.h"
#include "platform/files/game_path.h"

namespace {

int SlotAfter(uint32_t first_command, uint32_t command) {
  // One unsigned comparison checks both ends: a command just below the first wraps round to
  // 4294967295, which is no slot either.
  return command - first_command < slot_count ? static_cast<int>(command - first_command) : no_slot;
}

}  // namespace

int SaveCommandToSlot(uint32_t command) { return SlotAfter(command_id::first_save_slot, command); }
int LoadCommandToSlot(uint32_t command) { return SlotAfter(command_id::first_load_slot, command); }

std::string SaveSlotPath(int slot, std::string_view extension) {
  const std::string path = GetResourcePath(ResourceKey::Save, SlotNumber(slot));
  return std::string(platform::without_extension(path)).append(extension);
}

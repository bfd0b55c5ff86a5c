/*
 * Keeps a copy of the latest automatic save in a file of its own, and takes three flag variables
 * back from it into the running game.
 */
#include "scenario/save/global_data.h"

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "platform/files/file_system.h"
#include "scenario/save/save_record.h"
#include "scenario/save/slots.h"
#include "script/variables/variable_block.h"

namespace {

constexpr int global_file = 980;

std::string GlobalFilePath() { return GetResourcePath(ResourceKey::Save, global_file); }

}  // namespace

void SaveGlobalGameData(int slot) {
  if (platform::copy_file(SaveSlotPath(slot), GlobalFilePath()) == platform::FileError::None) return;
  // When the slot's file cannot be copied, the record in CurrentSave is written out afresh
  // instead.
  if (WriteSaveFile(GlobalFilePath())) return;
  LogPrintf("%s:%s: error. Global game data save error.", "saveload", "SaveGameData");
}

bool LoadGlobalGameData() {
  const auto record = FindFile(GlobalFilePath()) ? ReadSaveFile(GlobalFilePath()) : std::nullopt;
  // The saved variables go into a separate store, so only the three named below reach the running
  // game.
  VariableStore variables;
  if (!record || !Script::SetData(record->game_data, variables)) return false;
  for (const char* name : {"SystemFlag", "CompleteFlag", "BonusFlag"}) SetVarRaw(name, VariableBits(variables, name));
  return true;
}

/*
 * Replaces the running game with a saved one. LoadGameData reads and checks the slot while the old
 * game still stands, then resets the scenario, and Resume restores the data, starts the script at
 * the saved label and replays the recorded choices. RequestLoad only notes what is wanted, and
 * LoadIfRequested carries it out later from the script process.
 */
#include "scenario/save/loading.h"

#include <optional>
#include <utility>

#include "base/log/log.h"
#include "base/time/timer.h"
#include "gamedata/player/saved_user_data.h"
#include "scenario/choice/replay.h"
#include "scenario/choice/replay_state.h"
#include "scenario/reset/reset_scenario.h"
#include "scenario/save/auto_slots.h"
#include "scenario/save/global_data.h"
#include "scenario/save/save_box.h"
#include "scenario/save/save_record.h"
#include "script/stack/scripts.h"
#include "script/variables/variable_block.h"

namespace {

struct LoadRequest {
  uint32_t command;
  bool interactive;
};

std::optional<LoadRequest> requested_load;

/// A save may have come from anywhere, and is not to choose code outside the script folder.
bool IsPlainFileName(std::string_view name) {
  constexpr size_t nowhere = std::string_view::npos;
  return !name.empty() && sjis::find_first_of(name, "\\/:") == nowhere && sjis::find(name, "..") == nowhere;
}

std::optional<SaveRecord> ReadSlot(int slot) {
  auto record = ReadSaveFile(SaveSlotPath(slot));
  if (record && IsPlainFileName(record->header.ScriptFile())) return record;
  LogPrintf("%s:%s: error. %s cannot be loaded.", "saveload", "LoadGameData", SaveSlotPath(slot));
  return std::nullopt;
}

bool RestoreGameData(platform::ByteView game_data) {
  // A save without game data is no failure: the state that the reset has just made is kept.
  if (game_data.empty()) return true;
  const auto user_data = LoadScriptData(game_data);
  if (!user_data) LogPrintf("%s:%s: error. LoadScriptData", "saveload", "LoadGameData");
  return user_data && velmo::deserialize_user_data(*user_data);
}

bool Resume(const SaveRecord& record) {
  if (!RestoreGameData(record.game_data)) return false;
  // This must follow the slot's own data, so that the global flags replace the older values stored
  // in the slot.
  LoadGlobalGameData();
  if (!ExecScript(ScriptPath(record.header.ScriptFile()), std::string(record.header.Label()))) return false;
  CallScriptFunction("load_init");
  if (!record.choices.empty()) {
    ReadChoiceRecordBlob(record.choices);
    ReplayAfterLoad();
  }
  return true;
}

}  // namespace

SaveResult LoadGameData(uint32_t command, bool interactive) {
  const int slot = LoadCommandToSlot(command);
  if (slot == no_slot) return SaveResult::NoSuchSlot;
  const auto record = ReadSlot(slot);
  if (!record) {
    if (interactive) ShowLoadFailedBox();
    return SaveResult::ReadFailed;
  }

  // A request still pending is dropped, or it would load a second time on a later frame.
  requested_load.reset();
  ResetScenario();
  CurrentSave = *record;
  // The old game is already gone here, so a failure cannot return to it.
  if (!Resume(*record)) {
    ForgetSavePoint();
    return SaveResult::DataFailed;
  }
  // NextAutoSaveSlot compares both values: an automatic save less than a second after loading the
  // current automatic slot goes into that slot again.
  AutoSaves.loaded_slot = slot;
  AutoSaves.load_time = GetAppTime();
  return SaveResult::Done;
}

void RequestLoad(uint32_t command, bool interactive) {
  requested_load = {command, interactive};
  if (Replay.running) Replay.stop_requested = true;
}

void LoadIfRequested() {
  // The request is taken out before loading, so a load that fails is not repeated every frame.
  if (const auto request = std::exchange(requested_load, {})) LoadGameData(request->command, request->interactive);
}

void ShowLoadFailedBox() { ShowSaveBox({.caption = "警告！"_sjis, .icon = platform::BoxIcon::Warning}); }

/*
 * Runs a save or a load for the player: it tells the scripts first, does the work, and then
 * reports the outcome by sound or box as the mode asks. Window commands are turned into slots here
 * and take the same path as direct calls.
 */
#include "frontend/flows/save_load.h"

#include "device/input/input.h"
#include "device/sound/system_sounds.h"
#include "frontend/flows/script_hooks.h"
#include "scenario/reset/reset_scenario.h"
#include "scenario/save/loading.h"
#include "scenario/save/saving.h"
#include "scenario/save/slots.h"

namespace {

void TellScripts(const char* function, int slot, int origin) {
  CallScriptHook(function, {static_cast<double>(slot), static_cast<double>(origin)});
}

}  // namespace

void OnSaveLoadCommand(uint32_t command, SlotMode mode, int origin) {
  if (const int slot = SaveCommandToSlot(command); slot != no_slot) {
    SaveAndNotify(slot, mode, origin);
  } else if (LoadCommandToSlot(command) != no_slot) {
    LoadAndNotify(LoadCommandToSlot(command), mode, origin);
  } else {
    return PlaySystemSound(SystemSound::Refuse);
  }
  // Reached after a save or load, whether or not it succeeded; a refused command has returned
  // before.
  PollInputAsync();
}

bool SaveAndNotify(int slot, SlotMode mode, int origin) {
  TellScripts("pre_save", slot, origin);
  // Automatic slots get no boxes in any mode.
  const bool with_boxes = mode != SlotMode::Quiet && IsPlayerSlot(slot);
  const SaveResult result = SaveGameData(SaveCommandOf(slot), with_boxes, mode != SlotMode::Asking);
  // With boxes off, the outcome is told here; a failed write still gets its box, even in a quiet
  // save.
  if (!with_boxes) {
    PlaySystemSound(result == SaveResult::Done ? SystemSound::Confirm : SystemSound::Refuse);
    if (result == SaveResult::WriteFailed) ShowSaveFailedBox();
  }
  return result == SaveResult::Done;
}

bool LoadAndNotify(int slot, SlotMode mode, int origin) {
  TellScripts("pre_load", slot, origin);
  const SaveResult result = LoadGameData(LoadCommandOf(slot), false);
  if (result == SaveResult::Done) return true;

  PlaySystemSound(SystemSound::Refuse);
  if (mode != SlotMode::Quiet) ShowLoadFailedBox();
  if (result == SaveResult::DataFailed) RestartScenario();
  return false;
}

// Save points, saving and loading, and the pictures of saves.

#include <algorithm>

#include "bindings/families.h"
#include "bindings/hooks.h"
#include "scenario/choice/replay_state.h"
#include "scenario/save/auto_slots.h"
#include "scenario/save/loading.h"
#include "scenario/save/saving.h"
#include "scenario/save/snapshot.h"

namespace bindings {
namespace {

constexpr int32_t newest_auto_slot = -1;

// Moves the page count up to the replay's target, and never back: with a target of 10, a count of
// 3 becomes 10 and a count of 12 stays. Outside a replay it does nothing.
void AbortReplay() {
  if (Replay.running) SinceSavePoint.pages = std::max(SinceSavePoint.pages, Replay.target_pages);
}

// Only the sign of `mode` matters: -5 sends slot_mode_minus, 3 sends slot_mode_plus and 0 sends 0.
void PostSlotCommand(uint32_t command, int32_t mode) {
  PostCommand(command, mode < 0 ? command_id::slot_mode_minus : mode > 0 ? command_id::slot_mode_plus : 0);
}

void PostSave(int32_t slot, int32_t mode) { PostSlotCommand(SaveCommandOf(slot), mode); }

// Only -1 stands for the current auto save here, whereas LoadAfterThisStep takes any negative slot
// for it.
void PostLoad(int32_t slot, int32_t mode) {
  PostSlotCommand(LoadCommandOf(slot == newest_auto_slot ? CurrentAutoSaveSlot() : slot), mode);
}

// A slot of slot_count or more is ignored without a message, so valid numbers end at slot_count -
// 1.
void LoadAfterThisStep(int32_t slot, bool interactive) {
  if (slot < slot_count) RequestLoad(LoadCommandOf(slot < 0 ? CurrentAutoSaveSlot() : slot), interactive);
}

}  // namespace

void BindSaves(Module& module) {
  module.Function("_save", MarkSavePoint);
  module.Function("_abort_save_point", AbortReplay);
  module.Function("_SaveMenu", [](bool flag) { return OpenSaveMenuHook(flag); });
  module.Function("_LoadMenu", [] { return OpenLoadMenuHook(); });
  // These names stay callable and answer false, so a script that asks for import or export gets a
  // refusal instead of a Lua error.
  for (const char* name : {"_ImportMenu", "_ExportMenu", "_IsAvailableImport", "_IsAvailableExport"}) {
    module.Function(name, [] { return false; });
  }
  module.Function("_SaveGameFile", PostSave);
  module.Function("_LoadGameFile", PostLoad);
  module.Function("_LoadGameData", LoadAfterThisStep);
  module.Function("_request_snapshot_for_save",
                  [](bool force) { force ? ForceSnapshotRequest() : MarkSnapshotPoint(); });
  module.Function("_snapshot_for_save", [](bool now) { now ? TakeSnapshotNow() : FlushSaveThumbnails(); });
}

}  // namespace bindings

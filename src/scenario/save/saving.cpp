/*
 * Saving has two halves that meet in `CurrentSave`. At a save point the header and the script
 * state are gathered into it in memory; a write to a slot then adds the choices made since. So a
 * player's save holds the state of the last save point and not of the moment of saving. Once the
 * file is written, the slot's row in the table is brought up to date and the thumbnail follows, at
 * once for a player's slot and from the next quiet frame for an automatic one.
 */
#include "scenario/save/saving.h"

#include "base/log/log.h"
#include "base/system/product.h"
#include "gamedata/player/saved_user_data.h"
#include "platform/data/byte_writer.h"
#include "platform/host/clock.h"
#include "scenario/choice/replay_state.h"
#include "scenario/save/auto_slots.h"
#include "scenario/save/global_data.h"
#include "scenario/save/save_box.h"
#include "scenario/save/slot_table.h"
#include "scenario/save/snapshot.h"
#include "scenario/save/thumbnail.h"
#include "script/stack/scripts.h"
#include "script/state/system_flags.h"
#include "script/variables/variable_block.h"

using platform::Answer;

namespace {

void FillHeader(SaveHeader& header, std::string_view title, std::string_view label) {
  header.total_size = SaveHeader::stored_size;
  header.version = SaveHeader::current_version;
  header.program_version = GetVersionNumber();
  sjis::to_field(header.product_name, product_name);
  sjis::to_field(header.build_kind, save_build_kind);
  if (!title.empty() && !title.starts_with('*')) sjis::to_field(header.title, title);
  sjis::to_field(header.script_file, GetScriptFileFromTop(0).value_or(""));
  sjis::to_field(header.label, label.empty() ? GetCurrentScriptLabel().value_or("") : label);
}

/// Gathering it takes nothing but memory, and without that no save is better than half of one.
std::optional<platform::Bytes> GatherGameData() try {
  platform::ByteWriter writer;
  Script::GetData(writer);
  return writer.write_bytes(velmo::save_user_data()).take();
} catch (const std::bad_alloc&) {
  LogPrintf("%s:%s: error. SaveVar", "script", "SaveScriptData");
  LogPrintf("%s:%s: error. SaveScriptData", "saveload", "PushGameData");
  return std::nullopt;
}

// The slot that was current is noted before `NextAutoSaveSlot` is asked, and a failed save puts it
// back, so that a slot which got no save does not stay the current one. Neither flag matters here,
// as `SaveGameData` looks at both for the player's slots only.
SaveResult SaveAutomatically() {
  const int newest = CurrentAutoSaveSlot();
  const SaveResult result = SaveGameData(SaveCommandOf(NextAutoSaveSlot()), true, false);
  if (result != SaveResult::Done) AutoSaves.current = newest;
  return result;
}

bool AskToOverwrite(int slot) {
  const std::string text =
      fmt::sprintf("   『%s』を\r\n%03d『%s』に\r\n上書き保存します。よろしいですか？"_sjis, CurrentSave.header.Title(),
                   SlotNumber(slot), SaveSlotTable()[slot].header.Title());
  return Answer::Ok == ShowSaveBox({.text = text,
                                    .caption = "確認"_sjis,
                                    .icon = platform::BoxIcon::Question,
                                    .buttons = {{Answer::Ok}, {Answer::Cancel}},
                                    .default_button = 1});
}

/// Before the first save point there is nothing that could be loaded again, and it must not replace what can.
bool WriteSlot(int slot) {
  // Packed anew for each write, since one save point can go to several slots while the player
  // makes further choices in between.
  CurrentSave.choices.clear();
  BuildChoiceRecordBlob(CurrentSave.choices);
  if (HasSavePoint() && WriteSaveFile(SaveSlotPath(slot))) return true;
  LogPrintf("%s:%s: error. %s game data save error.", "saveload", "SaveGameData",
            IsPlayerSlot(slot) ? "Normal" : "Auto");
  return false;
}

platform::FileTime FileTimeNow() {
  constexpr int64_t nanoseconds_per_millisecond = 1'000'000;
  const int64_t milliseconds = platform::host_clock().calendar_time();
  // 1500 ms become 1 second and 500,000,000 nanoseconds.
  return platform::to_file_time(milliseconds / 1000, milliseconds % 1000 * nanoseconds_per_millisecond);
}

void FinishPlayerSave(int slot, bool interactive) {
  SaveThumbnailNow(slot);
  if (!interactive) return;
  ShowSaveBox({.text = "ゲームデータを保存しました。"_sjis,
               .caption = "お知らせ"_sjis,
               .icon = platform::BoxIcon::Information});
}

// The old picture goes at once, as it shows the save that has just been replaced, and the new one
// has to wait for a quiet frame. During a replay none is queued, and the slot stays without.
void FinishAutoSave(int slot) {
  SaveGlobalGameData(slot);
  DeleteThumbnail(slot);
  if (!Replay.running) QueueThumbnail(slot);
}

}  // namespace

void MarkSavePoint(std::string_view title, std::string_view label, bool automatic) {
  if (Replay.running) return;
  if (GetScriptDepth() > 1) {
    return LogPrintf("Save: warning. save nest(%d) \"%s\"", GetScriptDepth(), *GetScriptFileFromTop(0));
  }
  // A title of "*Dawn" is stored as "Dawn" from here, whereas `PushGameData` called directly with
  // it would keep the old title. A bare "*" becomes empty and so keeps the old one too.
  if (title.starts_with('*')) title.remove_prefix(1);
  SinceSavePoint = {.replay_allowed = label.empty()};
  if (SystemFlags.save_allowed) PushGameData(title, label, automatic);
}

SaveResult PushGameData(std::string_view title, std::string_view label, bool automatic) {
  // Gathered before `CurrentSave` is touched, so that a lack of memory leaves the previous save
  // point whole.
  auto game_data = GatherGameData();
  if (!game_data) return SaveResult::DataFailed;
  FillHeader(CurrentSave.header, title, label);
  CurrentSave.game_data = std::move(*game_data);
  return automatic ? SaveAutomatically() : SaveResult::Done;
}

SaveResult SaveGameData(uint32_t command, bool interactive, bool force) {
  const int slot = SaveCommandToSlot(command);
  if (slot == no_slot) return SaveResult::NoSuchSlot;
  SaveSlotInfo& row = SaveSlotTable()[slot];
  const bool needs_consent = !force && IsPlayerSlot(slot) && row.used;
  // Without `interactive` nobody can be asked, so a used slot of the player's is declined unless
  // `force` is set.
  if (needs_consent && !(interactive && AskToOverwrite(slot))) return SaveResult::Declined;

  if (!WriteSlot(slot)) {
    if (interactive && IsPlayerSlot(slot)) ShowSaveFailedBox();
    return SaveResult::WriteFailed;
  }
  row = {.header = CurrentSave.header, .time = FileTimeNow(), .used = true};
  IsPlayerSlot(slot) ? FinishPlayerSave(slot, interactive) : FinishAutoSave(slot);
  return SaveResult::Done;
}

void ShowSaveFailedBox() {
  ShowSaveBox({.text = "ゲームデータの保存に失敗しました。"_sjis,
               .caption = "警告！"_sjis,
               .icon = platform::BoxIcon::Warning});
}

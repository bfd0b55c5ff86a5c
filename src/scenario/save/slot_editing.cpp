#include "scenario/save/slot_editing.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "base/log/log.h"
#include "platform/files/file_system.h"
#include "scenario/save/file_steps.h"
#include "scenario/save/slot_table.h"
#include "scenario/save/thumbnail.h"

using platform::FileError;

namespace {

/// They bear the number after that of the last slot.
std::string WorkFile(std::string_view extension) { return SaveSlotPath(slot_count, extension); }

std::string BodyOf(int slot) { return SaveSlotPath(slot); }
std::string ThumbnailOf(int slot) { return SaveSlotPath(slot, thumbnail_extension); }

/// A file of a slot that is to become what another file is.
struct Replacement {
  int slot;
  std::string target;
  std::string source;
  std::string backup;  ///< Holds the old target meanwhile.
};
using Replacements = std::span<const Replacement>;

/// A backup that an earlier change has left may be the only copy of a save, so it gets the first free number.
bool SetAside(const std::string& backup) {
  if (!platform::file_status(backup)) return true;
  for (int number = 1;; ++number) {
    const std::string kept = backup + "." + std::to_string(number);
    if (!platform::file_status(kept)) return platform::move_file(backup, kept) == FileError::None;
  }
}

bool BackUp(Replacements files) {
  return std::ranges::all_of(files, [](const Replacement& file) { return MirrorFile(file.backup, file.target); });
}

bool PrepareThumbnail(std::string_view path, std::string_view source, int new_slot, int old_slot) {
  return MirrorFile(path, source) && RelabelThumbnail(path, new_slot, old_slot);
}

/// Renaming needs no room, so it works on the full disk that may be the reason for going back.
bool Restore(const Replacement& file) {
  return platform::move_file(file.backup, file.target) == FileError::None || MirrorFile(file.target, file.backup);
}

/// Answers whether all are as they were.
bool RollBack(Replacements replaced) {
  bool whole = true;
  for (const Replacement& file : replaced) {
    if (Restore(file)) continue;
    LogPrintf("%s:%s: error. %s cannot be restored from %s.", "saveload", "RollBack", file.target, file.backup);
    SaveSlotTable()[file.slot] = ReadSaveSlotInfo(file.slot);
    whole = false;
  }
  return whole;
}

/// Replaces all or none, once `prepare` has made the sources. The backups stay only if neither could be brought about.
bool ReplaceTogether(Replacements files, const auto& prepare) {
  if (!std::ranges::all_of(files, SetAside, &Replacement::backup)) return false;
  const bool prepared = BackUp(files) && prepare();
  size_t replaced = 0;
  while (prepared && replaced < files.size() && MirrorFile(files[replaced].target, files[replaced].source)) ++replaced;

  const bool done = replaced == files.size();
  if (done || RollBack(files.first(replaced))) {
    for (const Replacement& file : files) DeleteFileRetrying(file.backup);
  }
  return done;
}

}  // namespace

bool CopySaveSlot(int destination, int source) {
  if (!IsSlotUsed(source) || !IsPlayerSlot(destination)) return false;
  if (destination == source) return true;
  if (!platform::file_status(BodyOf(source))) return false;

  const std::string thumbnail = WorkFile(".snap.wrk");
  const Replacement files[] = {{destination, BodyOf(destination), BodyOf(source), WorkFile(".body.bak")},
                               {destination, ThumbnailOf(destination), thumbnail, WorkFile(".snap.bak")}};
  const bool copied =
      ReplaceTogether(files, [&] { return PrepareThumbnail(thumbnail, ThumbnailOf(source), destination, source); });
  DeleteFileRetrying(thumbnail);
  if (copied) SaveSlotTable()[destination] = SaveSlotTable()[source];
  return copied;
}

bool SwapSaveSlots(int a, int b) {
  if (!IsPlayerSlot(a) || !IsPlayerSlot(b) || !(IsSlotUsed(a) || IsSlotUsed(b))) return false;
  if (a == b) return true;

  // Each work file is named for the slot that it is going to.
  const std::string body_for_a = WorkFile(".a.body.bak"), body_for_b = WorkFile(".b.body.bak");
  const std::string thumbnail_of_b = WorkFile(".a.snap.bak"), thumbnail_of_a = WorkFile(".b.snap.bak");
  const std::string thumbnail_for_a = WorkFile(".a.snap.wrk"), thumbnail_for_b = WorkFile(".b.snap.wrk");
  const Replacement files[] = {{a, BodyOf(a), body_for_a, body_for_b},
                               {b, BodyOf(b), body_for_b, body_for_a},
                               {a, ThumbnailOf(a), thumbnail_for_a, thumbnail_of_a},
                               {b, ThumbnailOf(b), thumbnail_for_b, thumbnail_of_b}};
  const bool swapped = ReplaceTogether(files, [&] {
    return PrepareThumbnail(thumbnail_for_a, thumbnail_of_b, a, b) &&
           PrepareThumbnail(thumbnail_for_b, thumbnail_of_a, b, a);
  });
  DeleteFileRetrying(thumbnail_for_a);
  DeleteFileRetrying(thumbnail_for_b);
  if (swapped) std::swap(SaveSlotTable()[a], SaveSlotTable()[b]);
  return swapped;
}

bool DeleteSaveSlot(int slot) {
  if (!IsPlayerSlot(slot) || DeleteFileRetrying(BodyOf(slot)) != FileError::None) return false;
  DeleteThumbnail(slot);
  SaveSlotTable()[slot] = {};
  return true;
}

/*
 * Keeps a bit for each page of a script and remembers whether the page last marked was new.
 * MarkTextRead changes only the list in memory, and SaveReadTextIfNew writes the file afterwards.
 * A failed write leaves `changed` set, so a later call tries again.
 */
#include "scenario/record/read_text.h"

#include <algorithm>

#include "base/settings/options.h"
#include "scenario/record/script_record.h"
#include "script/state/system_flags.h"

namespace {

constexpr int read_text_file = 900;
constexpr int32_t most_pages = 1 << 24;

/// One bit for each page.
ScriptRecord<uint8_t> ReadTextRecord(read_text_file);

bool page_unread = false;
bool changed = false;

}  // namespace

bool MarkTextRead(std::string_view script_path, int32_t number) {
  page_unread = false;
  std::vector<uint8_t>* bits = number >= 0 && number < most_pages ? ReadTextRecord.ListOf(script_path) : nullptr;
  if (!bits) return false;

  // Page 13 is bit 5 of byte 1, so the list must have at least 2 bytes.
  const size_t byte = number / 8;
  const uint8_t bit = 1 << number % 8;
  bits->resize(std::max(bits->size(), byte + 1));
  if ((*bits)[byte] & bit) return false;

  (*bits)[byte] |= bit;
  page_unread = changed = true;
  if (!MsgSkipUnseen) SystemFlags.skip_request = false;
  return true;
}

bool IsPageUnread() { return page_unread; }

bool SaveReadTextIfNew() {
  if (!page_unread) return false;
  if (changed && !ReadTextRecord.Save()) return false;
  changed = false;
  return true;
}

void ClearPageReadState() { page_unread = changed = false; }

void ResetReadTextRecord() {
  ReadTextRecord.Unload();
  ClearPageReadState();
}

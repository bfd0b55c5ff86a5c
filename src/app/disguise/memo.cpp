/*
 * Loads and saves the note pads' text. A text that could not be written stays in `unsaved`, and
 * LoadMemo prefers it to the file until a later save succeeds or ForgetUnsavedMemo drops it.
 */
#include "app/disguise/memo.h"

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/text/wide_text.h"
#include "platform/text/sjis.h"
#include "platform/text/utf16.h"

namespace {

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

std::optional<std::u16string> unsaved;

std::string MemoPath() { return GetResourcePath(ResourceKey::User, "memo.txt"); }

std::u16string UnitsAfterMark(platform::ByteView file) {
  std::u16string units;
  // Skips the two bytes of the mark and joins pairs low byte first, so 41 00 becomes 0x0041. An
  // odd last byte is dropped.
  for (size_t i = sizeof(char16_t); i + 1 < file.size(); i += sizeof(char16_t))
    units += char16_t(file[i] | file[i + 1] << 8);
  return units;
}

std::u16string Decode(platform::ByteView file) {
  switch (DetectTextEncoding(file)) {
    case TextEncoding::Utf16LittleEndian: return UnitsAfterMark(file);
    // Big-endian 00 41 was joined to 0x4100, and the swap makes it 0x0041.
    case TextEncoding::Utf16BigEndian: return SwapUtf16Bytes(UnitsAfterMark(file));
    case TextEncoding::Utf8: return CodePageToWide(CodePage::Utf8, platform::as_text(file).substr(utf8_mark.size()));
    default: return CodePageToWide(CodePage::Ansi, platform::as_text(file));
  }
}

}  // namespace

std::u16string LoadMemo() {
  if (unsaved) return *unsaved;
  const QuietLog optional;
  return NormalizeLineEndsWide(Decode(LoadFile(MemoPath()).value_or(platform::Bytes())));
}

void SaveMemo(std::u16string_view text) {
  // Kept before the write is tried, so that a failure loses nothing.
  unsaved = NormalizeLineEndsWide(text);
  const std::string utf8 = platform::utf8_from_utf16(*unsaved);
  // The mark is what lets Decode tell this form from the code page.
  const std::string bytes = sjis::from_utf8_exactly(utf8).value_or(std::string(utf8_mark) + utf8);
  if (SaveFile(MemoPath(), platform::text_bytes(bytes))) {
    unsaved.reset();
  } else {
    LogPrintf("Error: TDISGUISE_NOTEPAD: %s", "The memo cannot be written.");
  }
}

void ForgetUnsavedMemo() { unsaved.reset(); }

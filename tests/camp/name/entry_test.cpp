/*
 * Checks the text of the name entry while characters are added, deleted, cut and restored. Length
 * counts pairs of bytes, rounded up, with a limit of 16 bytes.
 */
#include "camp/name/name_entry.h"

#include <gmock/gmock.h>

#include "platform/text/sjis.h"

namespace {

TEST(NameEntry, TheNinthCharacterReplacesTheEighth) {
  CampMenu_SetEntryText("");
  for (const char* c : {"あ", "い", "う", "え", "お", "か", "き", "く", "け"}) CampMenu_AppendChar(sjis::from_utf8(c));
  EXPECT_EQ(CampMenu_EntryText(), "あいうえおかきけ"_sjis);
  EXPECT_EQ(CampMenu_EntryLength(), 8);

  CampMenu_DeleteChar();
  CampMenu_DeleteChar();
  EXPECT_EQ(CampMenu_EntryText(), "あいうえおか"_sjis);
  CampMenu_RestoreEntry();
  EXPECT_EQ(CampMenu_EntryText(), "");
}

TEST(NameEntry, ALongStartingTextIsCutBetweenCharacters) {
  // A cut at 16 bytes would split a character, so 1 + 14 = 15 bytes stay, which count as 8.
  CampMenu_SetEntryText("x" + "ひかりのまちのミラ"_sjis);  // 1 + 18 bytes
  EXPECT_EQ(CampMenu_EntryText(), "x" + "ひかりのまちの"_sjis);
  EXPECT_EQ(CampMenu_EntryLength(), 8);
  CampMenu_AppendChar("ん"_sjis);
  CampMenu_RestoreEntry();
  EXPECT_EQ(CampMenu_EntryText(), "x" + "ひかりのまちの"_sjis);

  // Four single-byte letters make two pairs.
  CampMenu_SetEntryText("Mira");
  EXPECT_EQ(CampMenu_EntryLength(), 2);
}

}  // namespace

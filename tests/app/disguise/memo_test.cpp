/*
 * Takes the memo through its file and back, and checks which encodings and line ends are read,
 * which encoding is written, and what LoadMemo gives when the file cannot be written.
 */
#include "app/disguise/memo.h"

#include <gmock/gmock.h>

#include "base/files/resource_path.h"
#include "base/support/game_folder.h"

using namespace std::string_view_literals;

TEST(Memo, IsWrittenBackInCodePage932UnlessThatLosesCharacters) {
  const GameFolder folder;
  const std::string path = GetResourcePath(ResourceKey::User, "memo.txt");
  EXPECT_EQ(LoadMemo(), u"");
  const struct {
    std::string_view before;
    std::u16string_view text;
    std::string_view after;
  } cases[] = {
      {"\x82\xA0\rx", u"あ\r\nx", "\x82\xA0\r\nx"},
      {"\xFF\xFE\x42\x30\n\0"sv, u"あ\r\n", "\x82\xA0\r\n"},
      {"\xFE\xFF\0\xE9"sv, u"é", "\xEF\xBB\xBF\xC3\xA9"},
      {"\xEF\xBB\xBF\xC3\xA9", u"é", "\xEF\xBB\xBF\xC3\xA9"},
  };
  for (const auto& c : cases) {
    folder.write(path, c.before);
    EXPECT_EQ(LoadMemo(), c.text);
    // The character é has no code in code page 932, so both of its rows come out as UTF-8 with a
    // byte order mark.
    SaveMemo(LoadMemo());
    EXPECT_EQ(folder.read(path), c.after);
  }
}

TEST(Memo, StaysInMemoryWhileItCannotBeWritten) {
  const GameFolder folder;
  // Writing a file below memo.txt makes memo.txt a folder, so the save that follows finds no file
  // to write.
  folder.write(GetResourcePath(ResourceKey::User, "memo.txt\\in the way"), "");
  SaveMemo(u"a\nb");
  EXPECT_THAT(folder.log(), testing::HasSubstr("The memo cannot be written."));
  EXPECT_EQ(LoadMemo(), u"a\r\nb");
}

TEST(Memo, WhatCouldNotBeWrittenEndsWithTheRun) {
  const GameFolder folder;
  folder.write(GetResourcePath(ResourceKey::User, "memo.txt\\in the way"), "");
  SaveMemo(u"lost");
  ForgetUnsavedMemo();  // As the game's end does, before another game starts in the same process.
  EXPECT_EQ(LoadMemo(), u"");
}

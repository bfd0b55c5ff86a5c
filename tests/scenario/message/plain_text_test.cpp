/*
 * Reduces message text to what is read on the screen: variables are put in for their # numbers,
 * and colour tags and ruby are taken out. It also checks the cut of an overlong expansion and the
 * name table, which is read from a file that the test writes first.
 */
#include "scenario/message/text/plain_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/support/game_folder.h"
#include "platform/data/byte_writer.h"
#include "platform/text/sjis.h"
#include "scenario/message/name_table.h"
#include "script/variables/variables.h"

namespace {

// The same -2 is written signed by #0 and unsigned by #2. A # without digits counts as #0, and a
// number out of range leaves no text. Braces keep only what comes before the slash; without a
// slash they go with their contents. An unclosed tag swallows the rest.
TEST(PlainText, LeavesWhatTheReaderSees) {
  const GameFolder folder;
  SetVar("Result", -2);
  SetVarF("Code", 1234567.0);
  const struct {
    const char *text, *plain;
  } cases[] = {{"#0 #2 #5", "-2 4294967294 1.23457e+06"},
               {"#x#", "-2x-2"},
               {"a#12b#99999999999c", "abc"},
               {"[FF0000]a[]{漢字/かんじ}b", "a漢字b"},
               {"a{0a}b", "ab"},
               {"a{b/c", "ab"},
               {"a[FF b", "a"},
               {"ー本ゾ", "ー本ゾ"}};  // Their second bytes are brackets and a brace.
  for (const auto& c : cases) EXPECT_EQ(PlainMessageText(sjis::from_utf8(c.text)), sjis::from_utf8(c.plain)) << c.text;
  EXPECT_THAT(folder.log(), testing::HasSubstr("GetGlobalWord: error. no(12)"));
}

// Each # becomes ten digits, 4090 bytes in all, and the characters after them take two each. う
// would end at byte 4096, beyond the limit, and is left out whole, not cut in half.
TEST(PlainText, ExpansionIsCutBetweenCharacters) {
  SetVar("Result", 1'000'000'000);
  const std::string text = std::string(409, '#') + "あいう"_sjis;
  EXPECT_EQ(ExpandGlobalWords(text).substr(4090), "あい"_sjis);
}

// A name without a record of its own uses the one for "*". The other record's name fills its field
// with no terminator. Only the first %s of a format is replaced; %n and the %d that was put in
// stay plain text. The stored 2 is given back as 44, 22 pixels for each.
TEST(NameTable, TakesOnlyThePlaceholderFromAFormat) {
  const GameFolder folder;
  platform::ByteWriter file;
  file.write_text_field("*", 32).write_text_field("<%s>", 32).write(0).write(0xFF111111u);
  file.write_bytes(platform::Bytes(32, 'A')).write_text_field("%n%s%s", 32).write(2).write(0xFF222222u);
  file.write(0);
  folder.write("data\\mainName.dat", file.bytes());

  EXPECT_EQ(GetNameRecord("Mira").Format("Mira"), "<Mira>");
  const NameRecord& unterminated = GetNameRecord(std::string(32, 'A'));
  EXPECT_EQ(unterminated.Format("%d"), "%n%d%s");
  EXPECT_EQ(unterminated.Offset(), 44);
  EXPECT_EQ(unterminated.colour, 0xFF222222);
}

}  // namespace

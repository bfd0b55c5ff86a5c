/*
 * Checks the Shift-JIS conversions and searches, mostly with characters whose second byte looks
 * like ASCII.
 */
#include "platform/text/sjis.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t npos = std::string_view::npos;

TEST(Sjis, ConvertsBothWays) {
  // The second bytes of 表 and ー are those of a backslash and an opening bracket; ｱ takes a single
  // byte.
  EXPECT_EQ("a表ーｱ\\"_sjis, "a\x95\x5C\x81\x5B\xB1\\");
  EXPECT_EQ(sjis::to_utf8("a\x95\x5C\x81\x5B\xB1\\"), "a表ーｱ\\");
  EXPECT_EQ(sjis::code_point("\x95\x5C"), U'表');
}

TEST(Sjis, MarksWhatItCannotConvert) {
  EXPECT_EQ(sjis::from_utf8("a한b\xFF"), "a?b?");
  EXPECT_EQ(sjis::to_utf8("a\x95"), "a?");
  EXPECT_EQ(sjis::from_utf8_exactly("a한b"), std::nullopt);
  EXPECT_EQ(sjis::code_point("\x95"), std::nullopt);
}

TEST(Sjis, NeverTakesATrailByteForACharacter) {
  const std::string path = "表\\ー表"_sjis;
  // The path's bytes are 95 5C, 5C, 81 5B, 95 5C. A search by bytes would find the backslash first
  // at 1 and last at 6.
  EXPECT_EQ(sjis::find_first_of(path, "\\"), 2u);
  EXPECT_EQ(sjis::find_last_of(path, "\\"), 2u);
  EXPECT_EQ(sjis::find(path, "["), npos);
  // Four bytes would cut ー in half, so it is dropped and three remain.
  EXPECT_EQ(sjis::truncate(path, 4), "表\\"_sjis);

  // ア ends in the byte of 'A' and ヂ in that of 'a'.
  EXPECT_EQ(sjis::to_lower("Aア"_sjis), "aア"_sjis);
  EXPECT_TRUE(sjis::equal_ignoring_case("アA"_sjis, "アa"_sjis));
  EXPECT_FALSE(sjis::equal_ignoring_case("ア"_sjis, "ヂ"_sjis));
}

TEST(Sjis, FieldsAreBoundedAndHoldWholeCharacters) {
  char field[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(sjis::from_field(field), "abcd");
  // 表示 fills all four bytes, but to_field keeps room for a terminator, and three bytes hold one
  // whole character.
  sjis::to_field(field, "表示"_sjis);
  EXPECT_EQ(sjis::from_field(field), "表"_sjis);
}

}  // namespace

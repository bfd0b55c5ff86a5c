/*
 * Checks the shared string type: how copies share text, how it formats and hashes, and how case
 * and order follow Shift-JIS characters instead of bytes.
 */
#include "vlib/text/basic_string.h"

#include <gtest/gtest.h>

#include "platform/text/sjis.h"

namespace velmo {
namespace {

TEST(BasicString, CopiesShareTheirText) {
  const basic_string_t text = "abc";
  EXPECT_EQ(basic_string_t(text).c_str(), text.c_str());
  EXPECT_EQ((text + "").c_str(), text.c_str());
  EXPECT_EQ(text + "d", "abcd");
  EXPECT_STREQ(basic_string_t(static_cast<const char*>(nullptr)).c_str(), "");
}

TEST(BasicString, FormatsOrStaysEmpty) {
  EXPECT_EQ(basic_string_t::format("%s %d", basic_string_t("hp"), 42), "hp 42");
  // The second %s has no argument; the result is empty text, not an exception.
  EXPECT_TRUE(basic_string_t::format("%s %s", "one").empty());
}

TEST(BasicString, HashIsSampledAndSignExtended) {
  constexpr uint32_t first_round = 0x811C9DC5u * 16777619u;
  EXPECT_EQ(basic_string_t().hash(), 0x811C9DC5);
  EXPECT_EQ(basic_string_t("A").hash(), first_round ^ 0x41);
  // The byte 0x81 counts as a signed char, so it enters the hash as 0xFFFFFF81.
  EXPECT_EQ(basic_string_t("\x81").hash(), first_round ^ 0xFFFFFF81);
  // Only the characters between the letters differ, and they are not sampled: equal hashes do not
  // prove equal texts.
  EXPECT_EQ(basic_string_t::hash("a..b..c..d..e..f..g..h..i"), basic_string_t::hash("a--b--c--d--e--f--g--h--i"));
}

TEST(BasicString, CaseAndOrderGoByCharacter) {
  // The second bytes of アヂ are "A" and "a".
  EXPECT_EQ(basic_string_t("AアヂＺΩНОЯⅡ"_sjis).to_lower(), "aアヂｚωнояⅱ"_sjis);
  EXPECT_EQ(basic_string_t("aアヂｚωнояⅱ"_sjis).to_upper(), "AアヂＺΩНОЯⅡ"_sjis);
  // ｱ is the single byte 0xB1 and あ is 0x82A0. Comparing bytes would put あ first.
  EXPECT_LT(basic_string_t("ｱ"_sjis), basic_string_t("あ"_sjis));
  EXPECT_LT(basic_string_t("a"), basic_string_t("ab"));
}

}  // namespace
}  // namespace velmo

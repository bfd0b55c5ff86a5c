#include <gtest/gtest.h>

#include <string>

#include "battle/hud/text_format.h"

namespace {

using velmo::battle::format_bt_text;

TEST(TextFormat, FillsOnlyTheDirectivesThatFitTheirValues) {
  const struct {
    const char* format;
    std::string expected;
  } cases[] = {
      {"Lv%d", "Lv12"},
      {"%s%3d", "ATK 12"},            // Text, then a number in three places.
      {"%d%%", "12%"},                //
      {"%s", "%s"},                   // An integer cannot fill a text.
      {"%n%d", "%n12"},               // No conversion that writes to memory.
      {"%*d", "%*d"},                 // No width taken from the values.
      {"%100d", "%100d"},             // Nor one of three digits.
      {"%05.1f|%d", "%05.1f|12"},     // An integer is no number; it fills the next directive.
      {"%d %d", "12 %d"},             // No value left for the second.
      {"%ld and %hx", "12 and %hx"},  //
      {"\x95\x5c%d",
       "\x95\x5c"
       "12"},            // A two-byte character whose second byte looks like an escape.
      {"100%", "100%"},  //
  };
  for (const auto& c : cases) {
    const bool text_first = std::string(c.format).starts_with("%s%");
    const std::string got = text_first ? format_bt_text(c.format, {"ATK", 12}) : format_bt_text(c.format, {12});
    EXPECT_EQ(got, c.expected) << c.format;
  }
}

TEST(TextFormat, UnsignedAndNumberDirectivesKeepTheirKind) {
  EXPECT_EQ(format_bt_text("%u/%x", {-1, 255}), "4294967295/ff");
  EXPECT_EQ(format_bt_text("%.2f", {0.5}), "0.50");
  EXPECT_EQ(format_bt_text("%c%c", {'O', 'K'}), "OK");
}

TEST(TextFormat, NeverGrowsPastItsLimitNorCutsACharacter) {
  const std::string long_text(5000, 'a');
  EXPECT_EQ(format_bt_text("%s%s", {long_text, long_text}).size(), velmo::battle::formatted_text_limit);
  EXPECT_EQ(format_bt_text("a\x95\x5c", {}, 2), "a") << "the two-byte character does not fit";
  EXPECT_EQ(format_bt_text("%99d", {1}, 10), std::string(10, ' '));
}

}  // namespace

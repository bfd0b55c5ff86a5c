/*
 * Checks that settings survive the trip through their text form, and that text which is not well
 * formed is refused as a whole.
 */
#include "platform/settings/settings_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SettingsText, IsReadableAndKeepsEveryByte) {
  Settings settings;
  settings["a\\b"] = {{"[x=\n%]", Setting::number(-5)},
                      {"表"_sjis, Setting::text("ー\r"_sjis)},
                      {"\xFF\x81", Setting::binary(Bytes{0, 0xAB})}};

  const std::string text = format_settings(settings);
  // Characters with a meaning in the format, control characters and bytes that are not valid
  // Shift-JIS become % and two hex digits; other Shift-JIS text is written as UTF-8. The backslash
  // needs no escape.
  EXPECT_EQ(text, "[a\\b]\n%5Bx%3D%0A%25%5D=number:-5\n表=text:ー%0D\n%FF%81=binary:00AB\n\n");
  EXPECT_EQ(parse_settings(text), settings);
}

TEST(SettingsText, RefusesDamage) {
  for (const char* text : {"a=number:1", "[k]\na", "[k]\na=number:", "[k]\na=number:1x", "[k]\na=number:99999999999",
                           "[k]\na=binary:0", "[k]\na=float:1", "[k]\na%4=text:", "[k"}) {
    EXPECT_FALSE(parse_settings(text)) << text;
  }
}

}  // namespace
}  // namespace platform

/*
 * Exercises the stored settings, through the calls that read, write and delete single values and
 * through the options, window colour, custom keys and font offsets built on them. Each test starts
 * with an empty game folder, so a value is there only once the test has stored it.
 */
#include "base/settings/registry.h"

#include <gmock/gmock.h>

#include <cmath>

#include "base/settings/custom_keys.h"
#include "base/settings/font_offset.h"
#include "base/settings/options.h"
#include "base/settings/window_color.h"
#include "base/support/game_folder.h"
#include "platform/text/sjis.h"

namespace {

using platform::Bytes;
using platform::Setting;

constexpr std::string_view settings_file = "S:\\HalvenWorks\\settings.ini";

class Registry : public testing::Test {
 protected:
  GameFolder folder;
};

TEST_F(Registry, FindsAValueInAnyCaseUntilItIsDeleted) {
  EXPECT_TRUE(DeleteRegistryValue(RegistryHive::Product, "main", "TextSpeed"));
  EXPECT_TRUE(WriteRegistryDword(-3, "Main", "TextSpeed"));
  EXPECT_EQ(ReadRegistryDword("textspeed", 8), -3);
  // The stored number comes back as it is, -3 and not 1; a section without the value gives 0.
  EXPECT_EQ(ReadRegistryBool("MAIN", "TextSpeed"), -3);
  EXPECT_EQ(ReadRegistryBool("voice", "TextSpeed"), 0);
  EXPECT_TRUE(DeleteRegistryValue(RegistryHive::Product, "main", "TEXTSPEED"));
  EXPECT_EQ(ReadRegistryDword("TextSpeed", 8), 8);
}

TEST_F(Registry, StoresADefaultOnlyOverAnotherValue) {
  // With nothing stored, 1 equals the default 1 and is skipped. Once 2 is stored, the same call
  // has to write, or the 2 would stay in force.
  EXPECT_EQ(WriteRegistryDwordIfChanged("main", "a", 1, 1), RegistryWrite::Skipped);
  EXPECT_EQ(WriteRegistryDwordIfChanged("main", "a", 2, 1), RegistryWrite::Written);
  EXPECT_EQ(WriteRegistryDwordIfChanged("main", "a", 1, 1), RegistryWrite::Written);
  EXPECT_EQ(ReadRegistryDword("a", 0), 1);

  EXPECT_EQ(WriteWindowColor({0, 0, 255, 200}), RegistryWrite::Skipped);
  EXPECT_EQ(WriteWindowColor({.hue = 120}), RegistryWrite::Written);
  LoadWindowColor();
  EXPECT_EQ(WndColorHSV, WindowColor{.hue = 120});
}

// As a game that starts after another in the process meets them, with nothing stored.
TEST_F(Registry, StartUpReadsWhatIsNotStoredAsAFreshProcessHasIt) {
  // Leftovers that differ from the defaults, so that a load which passed over missing values would
  // be noticed.
  TextSpeed = 3;
  WndColorHSV = {.hue = 0, .saturation = 255, .value = 255, .alpha = 128};
  WndColor = 0x80FF0000;
  LoadOptions();
  EXPECT_EQ(TextSpeed, 8);
  EXPECT_EQ(WndColorHSV, WindowColor{});
  EXPECT_EQ(WndColor, 0xC8FFFFFF);
}

TEST_F(Registry, RefusesAValueOfTheWrongSize) {
  WriteRegistryValue(RegistryHive::Product, "main", "a", Setting::binary(Bytes(100, 1)));
  EXPECT_FALSE(ReadRegistryBinary(RegistryHive::Product, "main", "a", 60));
  EXPECT_EQ(ReadRegistryBinary(RegistryHive::Product, "main", "a"), Bytes(100, 1));
  EXPECT_EQ(ReadRegistryDword("a", 7), 7);
}

TEST_F(Registry, StartUpTakesOptionsOfFourBytesOrLess) {
  // One byte is widened to 3, while five bytes are refused and leave the default of 500.
  WriteRegistryValue(RegistryHive::Product, "main", "TextSpeed", Setting::binary(Bytes{3}));
  WriteRegistryValue(RegistryHive::Product, "main", "BalloonTime", Setting::binary(Bytes(5, 1)));
  LoadOptions();
  EXPECT_EQ(TextSpeed, 3);
  EXPECT_EQ(BalloonTime, 500);
}

TEST_F(Registry, SetsADamagedFileAsideAndSaysSoOnce) {
  const std::string damaged = "[Software\\HalvenWorks\\Vantoria\\main]\na=number:1\nb=num";
  folder.write(settings_file, damaged);
  // The entry that breaks off spoils the whole file: a=1 before it is not used either, so the
  // fallback 7 comes back.
  EXPECT_EQ(ReadRegistryDword("a", 7), 7);
  EXPECT_TRUE(WriteRegistryDword(2, "main", "a"));
  EXPECT_EQ(ReadRegistryDword("a", 7), 2);
  // [^\n]* cannot cross a line end, so the match fails if a second line was logged.
  EXPECT_THAT(folder.log(), testing::MatchesRegex("[^\n]*damaged[^\n]*settings.ini\"\r\n"));
  EXPECT_EQ(folder.read("S:\\HalvenWorks\\settings.ini.damaged"), damaged);
}

TEST_F(Registry, ReportsAWriteThatFails) {
  folder.write("S:\\HalvenWorks", "a file where the folder should be");
  EXPECT_EQ(WriteRegistryDwordIfChanged("main", "a", 2, 1), RegistryWrite::Failed);
}

TEST_F(Registry, KeepsTheFirstCustomKeysItFinds) {
  // A miss is not remembered, so the value stored next is found; a hit is, and outlasts the
  // deletion.
  EXPECT_EQ(GetCustomKey(1), 0u);
  WriteRegistryValue(RegistryHive::Product, "custom", "KeyCustom", Setting::binary(Bytes{1, 0, 0, 0, 57}));
  EXPECT_EQ(GetCustomKey(1), 57u);
  DeleteRegistryValue(RegistryHive::Product, "custom", "KeyCustom");
  EXPECT_EQ(GetCustomKey(1), 57u);
  EXPECT_EQ(GetCustomKey(11), 0u);
}

TEST_F(Registry, SharesFontOffsetsAmongTheMakersPrograms) {
  const std::string face = "源ノ角ゴシック Bold"_sjis;
  SetFontVerticalOffset(face, 0.5f);
  // 1056964608 is 0x3F000000, the bits of 0.5f: a float is stored as the number with its bit
  // pattern.
  EXPECT_EQ(folder.read(settings_file),
            "[Software\\HalvenWorks\\Common\\v1_font]\n源ノ角ゴシック Bold=number:1056964608\n\n");
  EXPECT_EQ(GetFontVerticalOffset(face, true), 0.5f);
  // False passes over the stored 0.5 for this face's own 0.3, which also takes the place of a
  // stored NaN.
  EXPECT_EQ(GetFontVerticalOffset(face, false), 0.3f);
  SetFontVerticalOffset(face, NAN);
  EXPECT_EQ(GetFontVerticalOffset(face, true), 0.3f);
  EXPECT_EQ(GetFontVerticalOffset("源ノ角ゴシック bold"_sjis, true), 0);
}

}  // namespace

/*
 * Tests the title screen's tables: page numbers, formatted texts, items read from layout files,
 * and the flags for unlocked extras kept in a scrambled file. The fixture starts each test with
 * empty tables and a game folder, and its helpers write the binary files that the loaders read.
 * Flags need the code loaded before their file, and the tests that drop the flags from memory do
 * so to prove that the next load takes them from disk.
 */
#include <gmock/gmock.h>

#include "base/files/resource_path.h"
#include "base/support/game_folder.h"
#include "frontend/title/extras_flags.h"
#include "frontend/title/title_items.h"
#include "frontend/title/title_tables.h"
#include "platform/data/byte_writer.h"

using testing::HasSubstr;

namespace {

constexpr uint32_t code = 0x12345678;

class Title : public testing::Test {
 protected:
  Title() {
    // The tables are global, so each test replaces them with empty ones before it fills in its
    // own.
    Titles = {};
    ExtrasFlags = {};
    TitleScreen = std::make_unique<TitleData>();
  }
  ~Title() override { TitleScreen.reset(); }

  void WriteNames(std::initializer_list<const char*> names) const {
    platform::ByteWriter rows;
    // Each name takes a field of 64 bytes; its position in the file is the index of its flag byte.
    for (const char* name : names) rows.write_text_field(name, 64);
    folder.write("data\\names.dat", rows.bytes());
    ASSERT_TRUE(LoadTitleNames("names"));
  }

  /// One item of the layout file for each value, with a label but no picture.
  void WriteLayout(std::string_view name, std::initializer_list<int32_t> values) const {
    platform::ByteWriter records;
    for (const int32_t value : values) {
      // The value also sets the item's place: value 3 lies at y 120 and, being 100 by 30, covers
      // 10, 120 to 110, 150.
      records.write(value).write(int32_t{10}).write(value * 40).write(int32_t{100}).write(int32_t{30});
      records.write_text_field("", 64).write_text_field("", 64).write_text_field("item", 64);
      records.write_text_field("", 32).write(int32_t{-1}).write(uint32_t{0});
    }
    // Guards the helper itself: five numbers, three fields of 64, one of 32 and two more numbers
    // make 252 bytes.
    ASSERT_EQ(records.size(), values.size() * 252);
    folder.write(std::string("data\\").append(name).append(".dat"), records.bytes());
  }

  std::string FlagFile() const { return GetResourcePath(ResourceKey::Save, 900); }

  GameFolder folder;
};

TEST_F(Title, PagesRunFromOneToTheCountAndWrapAtBothEnds) {
  // Without a page yet, a step either way lands on the last page.
  const struct {
    std::optional<int32_t> page;
    int32_t step, expected;
  } cases[] = {{3, 1, 1}, {1, -1, 3}, {2, 1, 3}, {std::nullopt, 1, 3}, {std::nullopt, -1, 3}};
  for (const auto& c : cases) {
    // Mode 1 picks the second entry of both tables, so the count is 3; the 5 belongs to mode 0 and
    // would show up if the wrong entry were used.
    Titles = {.page_counts = {5, 3}, .pages = {std::nullopt, c.page}, .mode = 1};
    TurnTitlePage(c.step);
    EXPECT_EQ(GetTitlePage(), c.expected) << c.page.value_or(-1) << " + " << c.step;
  }

  Titles = {.page_counts = {-1}, .pages = {2}, .mode = 0};
  TurnTitlePage(1);
  EXPECT_EQ(GetTitlePage(), 2) << "a count of -1 turns nothing";
  // With a negative mode there is no entry to set, and the page reads as -1.
  Titles.mode = -1;
  SetTitlePage(4);
  EXPECT_EQ(GetTitlePage(), -1);
  Titles.mode = 3;
  SetTitlePageCount(7);
  SetTitlePage(2);
  EXPECT_EQ(Titles.page_counts, (std::vector<int32_t>{-1, 0, 0, 7})) << "the table grows";
  EXPECT_EQ(GetTitlePage(), 2);
}

TEST_F(Title, TextsTakeOneIntegerAndNothingElseOfAFormat) {
  // The first integer conversion takes the number; a second one, other conversions, an overlong
  // width and a lone percent sign stay as text. Without a number the format is left as it is.
  const struct {
    const char* format;
    std::optional<int32_t> number;
    const char* text;
  } cases[] = {{"page%d", 3, "page3"},
               {"%03d%%", 7, "007%"},
               {"%d-%d", 2, "2-%d"},
               {"%s%n%p", 1, "%s%n%p"},
               {"%9999999d", 1, "%9999999d"},
               {"keep%d", std::nullopt, "keep%d"},
               {"%x", 255, "ff"},
               {"100%", 1, "100%"}};
  for (const auto& c : cases) EXPECT_EQ(FormatTitleText(c.format, c.number), c.text) << c.format;
  // Results are cut at 263 characters, whether the length comes from the text or from the width of
  // a number.
  EXPECT_EQ(FormatTitleText(std::string(300, 'a'), 1).size(), 263u);
  EXPECT_EQ(FormatTitleText("%0999d", 5).size(), 263u);
}

TEST_F(Title, TheItemsAddedBetweenBeginAndEndAreAllThatStay) {
  WriteLayout("old", {1});
  WriteLayout("first", {2});
  WriteLayout("second", {3, 0});
  ASSERT_TRUE(AddTitleItems("old", ""));
  // Marks the one old item as what EndAddTitleItems has to remove; what is added from here on
  // stays.
  TitleScreen->count_at_begin = TitleScreen->items.size();
  // A second name without a file does not fail the call, while a missing layout does.
  EXPECT_TRUE(AddTitleItems("first", "missing"));
  EXPECT_TRUE(AddTitleItems("second", ""));
  EXPECT_FALSE(AddTitleItems("missing", ""));
  EndAddTitleItems();

  ASSERT_EQ(TitleScreen->items.size(), 3u);
  EXPECT_EQ(TitleScreen->items[0].value, 2);
  EXPECT_EQ(TitleScreen->items[1].value, 3);
  EXPECT_EQ(TitleScreen->items[1].rect, (math::Rect{10, 120, 110, 150}));
  // The places are indices into the items that remain, counted after the old one has gone.
  EXPECT_EQ(TitleScreen->places, (std::vector<size_t>{0, 1})) << "a value of 0 is no place for the cursor";
  EXPECT_EQ(TitleScreen->mouse[title_mouse_hover], -1);
}

TEST_F(Title, TheFlagFileKeepsWhatWasUnlockedAndRefusesWhatWasTamperedWith) {
  ExtrasFlagBytes flags{};
  flags[0] = 0x5;
  flags[255] = 0x80;
  const platform::Bytes file = ScrambleExtrasFlags(flags, code);
  EXPECT_EQ(UnscrambleExtrasFlags(file, code), flags);
  EXPECT_FALSE(UnscrambleExtrasFlags(file, code + 1));
  platform::Bytes changed = file;
  // The scrambled flags begin after 8 bytes, so this flips one bit of the first flag byte.
  changed[8] ^= 0x1;
  EXPECT_FALSE(UnscrambleExtrasFlags(changed, code));
  EXPECT_FALSE(UnscrambleExtrasFlags(platform::ByteView(file).first(file.size() - 1), code));
  EXPECT_NE(platform::Bytes(file.begin() + 8, file.begin() + 8 + 256), platform::Bytes(flags.begin(), flags.end()))
      << "scrambled";
}

TEST_F(Title, AFlagIsWrittenAtOnceAndReadInTheNextRun) {
  // The code is stored with its lowest byte first, so these four bytes read as 0x12345678.
  folder.write("data\\code.dat", std::string_view("\x78\x56\x34\x12", 4));
  ASSERT_TRUE(LoadScranbleCode("code"));
  EXPECT_EQ(ExtrasFlags.code, code);
  EXPECT_FALSE(LoadScranbleCode("missing"));

  ASSERT_TRUE(LoadExtrasFlags(FlagFile())) << "a missing file is a first run";
  EXPECT_EQ(GetExtrasFlag(3), 0);
  SetExtrasFlag(int32_t{extras_flag_count}, 1);
  EXPECT_TRUE(folder.read(FlagFile()).empty()) << "no such byte, no file";
  SetExtrasFlag(3, 0x42);

  // Forgets the flags in memory, so that the 0x42 below can only come from the file.
  ExtrasFlags.flags.reset();
  ASSERT_TRUE(LoadExtrasFlags(FlagFile()));
  EXPECT_EQ(GetExtrasFlag(3), 0x42);
  EXPECT_EQ(GetExtrasFlag(-1), 0);

  folder.write(FlagFile(), std::string_view("damaged"));
  EXPECT_FALSE(LoadExtrasFlags(FlagFile()));
  EXPECT_EQ(GetExtrasFlag(3), 0) << "a damaged file starts afresh";
}

TEST_F(Title, AFlagFileLoadedBeforeItsCodeIsNeverWrittenOver) {
  ExtrasFlagBytes unlocked{};
  unlocked[3] = 0x7;
  folder.write(FlagFile(), ScrambleExtrasFlags(unlocked, code));
  folder.write("data\\code.dat", std::string_view("\x78\x56\x34\x12", 4));

  const std::string stored = folder.read(FlagFile());
  // Without the right code the stored flags cannot be read, and the flags in memory are not those
  // of the file.
  EXPECT_FALSE(LoadExtrasFlags(FlagFile()));
  ASSERT_TRUE(LoadScranbleCode("code"));
  // The code is right by now, but the file has not been loaded with it. Writing here would replace
  // the unlocked flags with a nearly empty set.
  SetExtrasFlag(4, 1);
  EXPECT_EQ(folder.read(FlagFile()), stored);
  ASSERT_TRUE(LoadExtrasFlags(FlagFile()));
  EXPECT_EQ(GetExtrasFlag(3), 0x7);
}

TEST_F(Title, FlagsBelongToTheNamesOfItemsWhateverTheirCase) {
  // Names joined by a plus share the flag byte of their item, one bit each from the lowest: gate
  // is the second name of item 1, so it has bit 0x2 of byte 1, and pond has 0x4.
  WriteNames({"ending", "workshop+gate+pond", "a+b+c+d+e+f+g+h+i"});
  folder.write("data\\code.dat", std::string_view("\x78\x56\x34\x12", 4));
  ASSERT_TRUE(LoadScranbleCode("code"));
  ASSERT_TRUE(LoadExtrasFlags(FlagFile()));

  SetMeFlag("GATE", 1);
  EXPECT_EQ(GetExtrasFlag(1), 0x2);
  EXPECT_TRUE(FindFlag("gate"));
  EXPECT_FALSE(FindFlag("pond"));
  EXPECT_FALSE(FindFlag("*gate"));
  EXPECT_FALSE(FindFlag(""));
  SetMeFlag("Pond", 1);
  // Clearing gate leaves its neighbour's bit alone: 0x6 becomes 0x4.
  SetMeFlag("gate", 0);
  EXPECT_EQ(GetExtrasFlag(1), 0x4);
  // The ninth name of an item has no bit left in its byte, so it is reported in the log and counts
  // as not set.
  EXPECT_FALSE(FindFlag("i"));
  EXPECT_THAT(folder.log(), HasSubstr(R"(Title: FindFlag error: item("a+b+c+d+e+f+g+h+i") fname("i"))"));

  ExtrasFlags.flags.reset();
  ASSERT_TRUE(LoadExtrasFlags(FlagFile()));
  EXPECT_TRUE(FindFlag("pond")) << "rewritten when it changed";
}

}  // namespace

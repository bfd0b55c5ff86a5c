/*
 * Checks the conversion of source assets into the game's formats, and the installation of a whole
 * sample folder. The conversion tests go through `converted`, which turns an exception into text,
 * so results and refusals can be compared alike. The installation tests write sources with chosen
 * ages, build, and look at the program folder.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "assets/conversions.h"
#include "assets/installation.h"
#include "base/archive/archives.h"
#include "base/files/file_access.h"
#include "base/support/game_folder.h"
#include "formats/sprite_writer.h"
#include "platform/image/image_file.h"
#include "platform/text/sjis.h"

namespace assets {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::HasSubstr;

// The try covers the whole function body, so a failure to find a conversion is caught as well as
// one while converting.
std::string converted(std::string_view name, std::string_view source) try {
  return std::string(platform::as_text(conversions_for(name).front().convert(source)));
} catch (const std::exception& error) {
  return "refused: "s + error.what();
}

// The second byte of 表 and 能 in Shift-JIS is a backslash, which Lua would take for an escape
// within quotes. Another backslash after it keeps the character whole; long brackets and comments
// know no escapes and stay as they are.
TEST(Assets, ScriptsEscapeSecondBytesOnlyInQuotedStrings) {
  EXPECT_EQ(converted("a.lua", R"(f("表", '\'能\\', [=["表]=]) -- it's 表)"),
            R"(f("表\", '\'能\\\', [=["表]=]) -- it's 表)"_sjis);
  // The second byte of ゾ is a closing bracket, so together with the next one it would end the
  // string too early, and no escape can help there.
  EXPECT_THAT(converted("a.lua", "x = [[ゾ]]"), HasSubstr("would close a long bracket"));
  EXPECT_THAT(converted("a.txt", "fine\n한"), HasSubstr("line 2"));
}

TEST(Assets, RecordsFollowTheirLayout) {
  const auto table = [](const std::string& row) {
    return converted("t.records.json", R"({"size": 12, "fields": ["u16 id", "text[3] name", "pad", "i8[2] at", "f32 x"],
                                           "records": [)" +
                                           row + "]}");
  };
  // Fields follow the layout and not the order of the row: 2 + 3 + 1 + 2 + 4 bytes make the size
  // of 12. The `at` that is not given becomes 0.
  EXPECT_EQ(table(R"({"x": 2, "id": "0x1234", "name": "あ", "at": [-1]})"),
            "FLD1\x1C\0\0\0\x0C\0\0\0\1\0\0\0\x34\x12\x82\xA0\0\0\xFF\0\0\0\0\x40"s);
  // One rule is broken per row: a negative number, a fraction, a text of four bytes for three, too
  // many elements, and an unknown field.
  for (const char* row :
       {R"({"id": -1})", R"({"id": 1.5})", R"({"name": "ああ"})", R"({"at": [1, 2, 3]})", R"({"y": 1})"}) {
    EXPECT_THAT(table(row), HasSubstr("refused: record 0")) << row;
  }
}

TEST(Assets, DrawingsKeepTheirSizeAndAlpha) {
  const std::string png = converted("a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">
                                                <rect width="2" height="2" fill="#f00"/></svg>)");
  const auto image = platform::decode_image(platform::text_bytes(png));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->image.width(), 4);
  // The rectangle covers the left half, so this pixel is opaque red and the one at (3, 1) stays
  // fully transparent.
  EXPECT_EQ(image->image.at(1, 1), 0xFFFF0000);
  EXPECT_EQ(image->image.at(3, 1), 0);
}

TEST(Assets, SpritesNumberTheirFramesInOrder) {
  const std::string source = R"({
    "textures": [{"file": "顔.png"}, {"file": "glow.png", "blend": 2}],
    "frames": [{"cells": []},
               {"cells": [{"texture": 1, "source": [8, 0, 4, 6], "offset": [-2, -6], "scale": [2, 2, 1]}], "points": [[3, 4]]}],
    "animations": {"WALK": "p0,1", "IDLE": "p1"}})";
  // The source rectangle changes from position and size to its edges: 8 with a width of 4 becomes
  // 8 to 12. The empty first frame keeps its number and its empty point list, and the animations
  // keep their order instead of being sorted.
  const SpriteFile expected{
      .textures = {{"顔.png"_sjis}, {"glow.png", 2}},
      .point_lists = {{}, {{3, 4}}},
      .cells = {{.frame = 1, .texture = 1, .source = {8, 0, 12, 6}, .offset = {-2, -6}, .scale = {2, 2, 1}}},
      .animations = {{"WALK", "p0,1"}, {"IDLE", "p1"}}};
  EXPECT_EQ(converted("a.spr.json", source), platform::as_text(formats::write_sprite(expected)));
  EXPECT_THAT(converted("a.spr.json", R"({"textures": [], "frames": [{"cells": [{"source": [0, 0, 1, 1]}]}]})"),
              HasSubstr("refused: frame 0"));
}

class Installation : public testing::Test {
 protected:
  // Two hours is old enough for a file built now to count as newer. A negative age puts the source
  // ahead of the clock, so it is newer than a result built a moment ago.
  void write_source(const fs::path& name, std::string_view text, int hours_ago = 2) {
    fs::create_directories((sample / name).parent_path());
    std::ofstream(sample / name) << text;
    fs::last_write_time(sample / name, fs::file_time_type::clock::now() - std::chrono::hours(hours_ago));
  }

  void build() { install(sample, folder.program(), fs::file_time_type::min()); }

  GameFolder folder;
  // Must stay below `folder`, which it is built from, since members are initialised in the order
  // of their declaration.
  fs::path sample = folder.user() / "sample";
};

TEST_F(Installation, FollowsTheSample) {
  folder.write("vantoria", "program");
  for (const char* name : {"script/same.lua", "script/edited.lua", "script/gone.lua"}) write_source(name, "old");
  build();
  // The result is changed by hand, so a second conversion would show by overwriting this text.
  folder.write("script\\same.scb", "not converted again");
  write_source("script/edited.lua", "new", -1);
  fs::remove(sample / "script/gone.lua");
  build();
  EXPECT_EQ(folder.read("script\\same.scb"), "not converted again");
  EXPECT_EQ(folder.read("script\\edited.scb"), "new");
  EXPECT_FALSE(fs::exists(folder.program() / "script/gone.scb"));
  // This file did not come from the sample, so the clearing of outdated results must leave it
  // alone.
  EXPECT_EQ(folder.read("vantoria"), "program");
}

TEST_F(Installation, PacksAFolderThatTheGameCanMount) {
  write_source("game00.pak/data/表.json", "[]");
  build();
  MountArchives("*.pak");
  // The name also tests the paths in the archive: the second byte of 表 is a backslash and must not
  // be taken for a separator.
  EXPECT_EQ(LoadFile("data\\表.dat"_sjis), (platform::Bytes{0x08, 0x80}));
}

}  // namespace
}  // namespace assets

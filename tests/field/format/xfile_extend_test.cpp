/*
 * Checks how material extension text is read into records and how paths of related files are
 * formed. Most tests write a text into a game folder, load it by the mesh name and compare the
 * resulting records, and some compare the folder's log as well. The records keep the order of the
 * blocks in the text, so tests reach them by index. The last test needs no files, since its path
 * functions work on strings alone.
 */
#include "field/format/xfile_extend.h"

#include <gmock/gmock.h>

#include "base/support/game_folder.h"
#include "field/format/field_paths.h"
#include "field/format/keywords.h"
#include "platform/text/sjis.h"

namespace {

using namespace material_flag;

/// Parses the text as the file "map.txt" and keeps the log.
struct Parsed {
  // The text is stored as "map.txt" but loaded through "map.x", because the loader works out the
  // companion name from the mesh name. The write has to come first, or the load would find no file
  // and return null.
  explicit Parsed(std::string_view text) {
    folder.write("map.txt", text);
    extend = LoadXFileExtend("map.x");
  }
  // Needs a loaded file. An index past the last record throws from at() instead of reading beyond
  // the list.
  const SXFileMaterialExtend& operator[](size_t i) const { return extend->Materials().at(i); }

  GameFolder folder;
  std::unique_ptr<CXFileExtend> extend;
};

// A lookup returns the keyword's index in the table. For an unknown word, and also for a null
// pointer, it returns the table size: the last keyword has index 78, so 79 means not found.
TEST(XFileExtend, KeywordsAreFoundIgnoringCase) {
  EXPECT_EQ(ExtendKeywordTable.size(), 79u);
  EXPECT_EQ(FindExtendKeyword("@MATERIAL"), 1);
  EXPECT_EQ(FindExtendKeyword("@light_disable"), 50);
  EXPECT_EQ(FindExtendKeyword("@title"), 51);
  EXPECT_EQ(FindExtendKeyword("@Glare"), 78);
  EXPECT_EQ(FindExtendKeyword("@nothing"), 79);
  EXPECT_EQ(FindExtendKeyword(nullptr), 79);
}

// The first two blocks spell out the values of their options, while the third gives several
// options bare to show their defaults. Options may go on over several lines, since a line break
// does not end a block.
TEST(XFileExtend, ReadsEveryOption) {
  const Parsed file(
      "// the pond\r\n"
      "@MATERIAL \"pond water\" @blend alpha @layer 3 @zenable usew @zwrite only @cull ccw_cw @zbias 20\r\n"
      "  @water 0.1 0 @reflect @reflect_caster 0 @normalmap wave.png 0.25 @multi dirt.png 2 3\r\n"
      "  @scroll 1 0.5 @caster 0 @receiver 1 @trace 1 0 1 @fog_disable @light_disable @effect_only\r\n"
      "@texture stone01.png @poket @bump bump.png 128 @cubemap sky.dds @anime 4 2.5 @zbias -1\r\n"
      "  @trans 6 51 7 @normal_light @blend sub @zenable false @zwrite true @cull none\r\n"
      "@texture x @clip @scroll 2 1 2 3 @trans @water\r\n");
  ASSERT_TRUE(file.extend);
  ASSERT_EQ(file.extend->Materials().size(), 3u);
  EXPECT_EQ(file.folder.log(), "");

  const SXFileMaterialExtend& pond = file[0];
  EXPECT_EQ(pond.kind, SXFileMaterialExtend::Material);
  EXPECT_EQ(pond.name, "pond water");
  EXPECT_EQ(pond.blend, blend_code::alpha);
  // Pins the number behind the name, so renumbering the blend codes fails here.
  EXPECT_EQ(pond.blend, 9);
  EXPECT_EQ(pond.layer, 3);
  // The depth options share small codes: false is 0 and true is 1, while 2 stands for "usew" in
  // @zenable and for "only" in @zwrite.
  EXPECT_EQ(pond.zEnable, 2);
  EXPECT_EQ(pond.zWrite, 2);
  EXPECT_EQ(pond.cullMode, 13);
  // The bias is clamped and not refused: 20 becomes 16 here, and -1 becomes 0 in the second block.
  EXPECT_EQ(pond.zBias, 16);
  // The caster flag is missing because of "@caster 0"; a block that doesn't mention it has it set,
  // as the third one shows. "@trace 1 0 1" sets the first and third trace flags and leaves out the
  // one between them.
  EXPECT_EQ(pond.flags, plain | water | reflect | not_reflected | normal_map | multi | receiver | trace_pitch |
                            trace_still | fog_disable | light_disable | effect_only);
  EXPECT_FLOAT_EQ(pond.waterWave, 0.1f);
  // The second number of "@water 0.1 0" is zero, which also keeps under_water out of the flags
  // above.
  EXPECT_EQ(pond.underWave, 0);
  EXPECT_EQ(pond.normalTexture, "wave.png");
  EXPECT_EQ(pond.heightScale, 0.25f);
  EXPECT_EQ(pond.multiTexture, "dirt.png");
  EXPECT_EQ(pond.multiScaleU, 2);
  EXPECT_EQ(pond.multiScaleV, 3);
  EXPECT_EQ(pond.scrollStages, 1);
  EXPECT_EQ(pond.scrollU, 0.5f);
  // "@scroll 1 0.5" names one stage and only its U speed, so V stays 0.
  EXPECT_EQ(pond.scrollV, 0);

  const SXFileMaterialExtend& stone = file[1];
  EXPECT_EQ(stone.kind, SXFileMaterialExtend::Texture);
  EXPECT_EQ(stone.flags, pocket | bump | cube_map | trans | normal_light | caster | receiver);
  EXPECT_EQ(stone.bumpTexture, "bump.png");
  EXPECT_EQ(stone.bumpStrength, 128);
  EXPECT_EQ(stone.cubeTexture, "sky.dds");
  EXPECT_EQ(stone.animeFrames.size(), 4u);
  EXPECT_EQ(stone.animePeriod, 2.5f);
  EXPECT_EQ(stone.zBias, 0);
  EXPECT_EQ(stone.trans.range, 6);
  // The text gives the alpha as a byte value: 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(stone.trans.minAlpha, 0.2f);
  EXPECT_EQ(stone.trans.mode, 7);
  EXPECT_EQ(stone.blend, blend_code::sub);
  EXPECT_EQ(stone.zEnable, 0);
  EXPECT_EQ(stone.zWrite, 1);
  EXPECT_EQ(stone.cullMode, 1);

  const SXFileMaterialExtend& x = file[2];
  EXPECT_EQ(x.flags, clip | trans | water | under_water | caster | receiver);
  EXPECT_EQ(x.scrollStages, 2);
  EXPECT_EQ(x.scrollPeriod, 3);
  // A bare @trans gives a range of 4 and a minimum alpha of 0.4, which is 102 / 255.
  EXPECT_EQ(x.trans.range, 4);
  EXPECT_FLOAT_EQ(x.trans.minAlpha, 0.4f);
  EXPECT_EQ(x.waterWave, 0.06f);
  EXPECT_EQ(x.underWave, 0.02f);
  // An option that was never given keeps its own marker, so it can be told from "false", which is
  // 0.
  EXPECT_EQ(x.zEnable, unset_device_state);
}

// Each text breaks one rule. The message ends with the word that could not be used, or with "null"
// where the text ended too early.
TEST(XFileExtend, StopsAtTheFirstErrorWithItsLine) {
  const struct {
    std::string text, message;
    // The block holding the error still counts as a record, even "@material" without a name. Only
    // an option before the first block leaves none.
    size_t records;
  } cases[] = {
      {"@texture a\r\n@layer 16", "レイヤーの指定が間違ってます。16", 1},
      {"@texture a @blend", "ブレンドの指定が間違ってます。null", 1},
      {"@texture a @blend @layer", "ブレンドの指定が間違ってます。@layer", 1},
      {"@texture a @title", "拡張データの記述が間違ってます。@title", 1},
      {"@texture a alpha", "拡張データの記述が間違ってます。alpha", 1},
      {"@blend alpha", "拡張データの記述が間違ってます。@blend", 0},
      {"@material", "名前の指定がありません。", 1},
      {"@texture a\r\n\r\n@scroll 3", "スクロールの指定が間違ってます。3", 1},
      {"@texture a @anime -1 2", "アニメーションの指定が間違ってます。-1", 1},
      {"@texture a @anime 2000000000 2", "アニメーションの指定が間違ってます。2000000000", 1},
      {"@texture a @trans 1 x", "トランスの指定が間違ってます。x", 1},
      {"@texture a @multi @blend", "マルチレイヤ－の指定が間違ってます。@blend", 1},
      {"@texture a @zenable yes", "Ｚバッファチェックの指定が間違ってます。yes", 1},
      {"@texture a @zwrite usew", "Ｚバッファ書き込みの指定が間違ってます。usew", 1},
      {"@texture a @cull both", "カリングの指定が間違ってます。both", 1},
      {"@texture a @reflect_caster", "特殊な映り込み対象物の指定が間違ってます。null", 1},
      {"@texture a @bump", "バンプの指定が間違ってます。null", 1},
      {"@texture a @cubemap @x", "キューブマップの指定が間違ってます。@x", 1},
      {"@texture a @normalmap n.png z", "法線マップの指定が間違ってます。z", 1},
      {"@texture a @water w", "水面の指定が間違ってます。w", 1},
      {"@texture a @caster .5", "キャスターの指定が間違ってます。.5", 1},
      {"@texture a @receiver r", "レシーバーの指定が間違ってます。r", 1},
      {"@texture a @zbias z", "Ｚバイアスの指定が間違ってます。z", 1},
      {"@texture a @trace 1 1", "トレースの指定が間違ってます。null", 1},
  };
  for (const auto& c : cases) {
    const Parsed file(c.text);
    ASSERT_TRUE(file.extend) << c.text;
    // The faulty word is on the last line of each text, so its line is one more than the number of
    // line feeds. For "@texture a\r\n\r\n@scroll 3" that is 2 + 1 = 3.
    const int line = 1 + static_cast<int>(std::ranges::count(c.text, '\n'));
    // The whole log must equal this one line, so a second message would fail as well. The log is
    // in Shift-JIS, hence the conversion from UTF-8.
    EXPECT_EQ(file.folder.log(),
              fmt::format("CXFileExtend: error: file(map.txt): line({}): {}\r\n", line, sjis::from_utf8(c.message)))
        << c.text;
    EXPECT_EQ(file.extend->Materials().size(), c.records) << c.text;
  }
}

TEST(XFileExtend, KeepsWhatWasReadBeforeAnError) {
  const Parsed file("@texture a @blend add @water 0.5 @layer 99 @reflect");
  ASSERT_EQ(file.extend->Materials().size(), 1u);
  EXPECT_EQ(file[0].blend, blend_code::add);
  // @reflect stands after the refused "@layer 99" and is never read, while @water before it keeps
  // its effect.
  EXPECT_EQ(file[0].flags & (water | reflect), water);
  EXPECT_EQ(file[0].waterWave, 0.5f);
}

TEST(XFileExtend, FindsTheFirstBlockOfAKindAndName) {
  const Parsed file(
      "@texture Stone.png @layer 1 @material stone.png @layer 2 @texture STONE.PNG @layer 3 @texture @blend");
  // The third block has the same kind and, ignoring case, the same name, but the first one wins:
  // layer 1 and not 3.
  EXPECT_EQ(file.extend->FindMaterial(SXFileMaterialExtend::Texture, "stone.png")->layer, 1);
  EXPECT_EQ(file.extend->FindMaterial(SXFileMaterialExtend::Material, "STONE.png")->layer, 2);
  // The word after @texture is taken as the name even if it is a keyword, so the last block is
  // called "@blend" and its blend keeps the default, copy.
  EXPECT_EQ(file.extend->FindMaterial(SXFileMaterialExtend::Texture, "@blend")->blend, blend_code::copy);
  EXPECT_EQ(file.extend->FindMaterial(SXFileMaterialExtend::Material, "grass"), nullptr);
}

TEST(XFileExtend, AnEmptyOrMissingFile) {
  EXPECT_TRUE(Parsed("// nothing\r\n").extend->Materials().empty());
  // A folder without a map.txt. The one in the line above was a temporary and is already gone. A
  // file without blocks gives an empty list, a missing file gives null.
  const GameFolder folder;
  EXPECT_EQ(LoadXFileExtend("map.x"), nullptr);
}

TEST(FieldPaths, NamesTheCompanionFilesAndTextures) {
  EXPECT_EQ(MaterialExtendPath("mesh\\map\\garden.x"), "mesh\\map\\garden.txt");
  EXPECT_EQ(FieldEnvPath("mesh\\map\\garden.x"), "mesh\\map\\garden_env.txt");
  // The dot belongs to the folder name, so nothing is cut off before "_env.txt" is added.
  EXPECT_EQ(FieldEnvPath("my.maps\\garden"), "my.maps\\garden_env.txt");
  // The folder comes from the first path and the file name from the second. Without a first path
  // the result is empty.
  EXPECT_EQ(ExtendTexturePath("mesh\\map\\tex\\stone.png", "other\\bump.png"), "mesh\\map\\tex\\bump.png");
  EXPECT_EQ(ExtendTexturePath("", "bump.png"), "");
  // The frame is added to the digits at the end of the name, whose width is kept: 08 + 3 gives 11
  // and 098 + 2 gives 100. A carry may add a digit, as in 9 + 1 = 10, and a name without digits
  // gets the frame appended. The last number doesn't fit into 64 bits, so the sum can't go through
  // a plain integer.
  const struct {
    const char* texture;
    int frame;
    const char* path;
  } frames[] = {{"tex\\fall08.png", 3, "tex\\fall11.png"},
                {"tex\\fall098.png", 2, "tex\\fall100.png"},
                {"tex\\fall9.png", 1, "tex\\fall10.png"},
                {"tex\\fall.png", 2, "tex\\fall2.png"},
                {"tex\\fall99999999999999999999.png", 1, "tex\\fall100000000000000000000.png"}};
  for (const auto& f : frames) EXPECT_EQ(AnimeFramePath(f.texture, f.frame), f.path);
}

}  // namespace

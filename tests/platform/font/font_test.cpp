#include "platform/font/font.h"

#include <gmock/gmock.h>

#include <numeric>

#include "platform/font/installed_faces.h"
#include "platform/text/sjis.h"

namespace platform {
namespace {

LogFont describe(std::string_view utf8_face, int height) {
  LogFont description{.height = height, .weight = normal_font_weight, .char_set = CharSet::ShiftJis};
  // Face names are kept in Shift JIS, while the tests write them in UTF-8.
  description.set_face(sjis::from_utf8(utf8_face));
  return description;
}

// The library is a temporary, so a font must stay usable after it is gone.
std::shared_ptr<Font> open(const LogFont& description) { return FontLibrary().open(description); }

// Leaves room above and to the left, so that ink straying out of the line lands on the canvas and
// is counted.
constexpr math::Point origin{8, 8};

CoverageMap drawn(const Font& font, char32_t character) {
  CoverageMap canvas({64, 64});
  font.draw(character, canvas, origin);
  return canvas;
}

int ink_in(const CoverageMap& canvas, const math::Rect& area = {0, 0, 64, 64}) {
  int ink = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    const auto row = canvas.row(y).subspan(area.left, area.width());
    ink = std::accumulate(row.begin(), row.end(), ink);
  }
  return ink;
}

// A negative height counts by its size. At 20 the padding is 20 / 6 = 3 on either side: a wide
// character's box is 26 by 20, and a narrow one is 10 wide, starting at 3.
TEST(Font, TheGothicFaceFillsAGridOfItsHeight) {
  for (const int height : {12, 20, 22, -36}) {
    const auto font = open(describe("ＭＳ ゴシック", height));
    const int size = std::abs(height);
    EXPECT_FALSE(font->has_variable_pitch());
    EXPECT_EQ(font->measure_box(U'語'), (math::Size{size + size / 6 * 2, size}));
    for (const char32_t narrow : {U'i', U'W', U' ', U'ｱ'}) {
      EXPECT_EQ(font->measure_character(narrow), math::Rect::at({size / 6, 0}, {size / 2, size}));
    }
  }
}

TEST(Font, TheOtherFacesAreProportional) {
  for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝", "メイリオ", "Arial"}) {
    const auto font = open(describe(face, 20));
    EXPECT_TRUE(font->has_variable_pitch()) << face;
    EXPECT_LT(font->measure_character(U'i').width(), font->measure_character(U'W').width()) << face;
  }
}

TEST(Font, NoInkLeavesTheLine) {
  for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐ明朝", "Arial"}) {
    const auto font = open(describe(face, 20));
    for (const char32_t character : std::u32string_view(U"gj_|[語■")) {
      const CoverageMap canvas = drawn(*font, character);
      EXPECT_GT(ink_in(canvas), 0);
      // The line's area must hold as much ink as the whole canvas, so none lies outside it.
      EXPECT_EQ(ink_in(canvas, {origin.x + font->padding(), origin.y, 64, origin.y + font->line_height()}),
                ink_in(canvas));
    }
  }
}

TEST(Font, MakesUpTheStylesThatAFaceLacks) {
  const auto bar_with = [](auto change) {
    LogFont description = describe("ＭＳ ゴシック", 24);
    change(description);
    return drawn(*open(description), U'｜');
  };
  const CoverageMap plain = bar_with([](LogFont&) {});
  EXPECT_GT(ink_in(bar_with([](LogFont& d) { d.weight = bold_font_weight; })), ink_in(plain) * 5 / 4);
  // At height 24 the padding is 4, so the character spans 12 to 36. Its last row, 31, must be
  // fully covered by the underline.
  EXPECT_EQ(ink_in(bar_with([](LogFont& d) { d.underline = 1; }), {12, 31, 36, 32}), 24 * 255);

  // The upright bar stands near x 24 and leaves this area empty, until a slant pushes its top to
  // the right.
  const math::Rect upper_right{26, 8, 64, 14};
  EXPECT_EQ(ink_in(plain, upper_right), 0);
  EXPECT_GT(ink_in(bar_with([](LogFont& d) { d.italic = 1; }), upper_right), 0);

  // Without smoothing a pixel is either empty or full.
  const CoverageMap hard = bar_with([](LogFont& d) { d.quality = FontQuality::NonAntialiased; });
  EXPECT_THAT(std::vector(hard.row(20).begin(), hard.row(20).end()), testing::Each(testing::AnyOf(0, 255)));
}

// An unknown face draws as the Gothic one. A character the face lacks comes at full width from
// another, and one that no face has is drawn as a middle dot.
TEST(Font, FallsBackForMissingFacesAndCharacters) {
  const auto gothic = open(describe("ＭＳ ゴシック", 20));
  EXPECT_EQ(ink_in(drawn(*open(describe("No Such Face", 20)), U'語')), ink_in(drawn(*gothic, U'語')));
  EXPECT_EQ(open(describe("Arial", 20))->measure_character(U'語').width(), 20);
  EXPECT_EQ(ink_in(drawn(*gothic, U'\uE000')), ink_in(drawn(*gothic, U'・')));
}

TEST(Font, RefusesImpossibleHeights) {
  // `INT32_MIN` has no positive counterpart in 32 bits, so it must be refused before its sign is
  // dropped.
  for (const int height : {0, 100'000, INT32_MIN}) EXPECT_FALSE(open(describe("Arial", height))) << height;
}

// A name from the list must lead back to a font file when it is asked for, so this test needs that
// face installed.
TEST(InstalledFaces, TheListedNamesLeadToTheirFaces) {
  const std::vector<FaceFamily> families = list_japanese_faces();
  ASSERT_FALSE(families.empty());
  EXPECT_EQ(families.front().name, "ＭＳ ゴシック"_sjis);

  const auto mincho = std::ranges::find(families, "IPA明朝"_sjis, &FaceFamily::name);
  ASSERT_NE(mincho, families.end());
  EXPECT_EQ(mincho->styles.back().weight, bold_font_weight);
  EXPECT_THAT(find_face(describe("IPA明朝", 20))->path, testing::EndsWith("ipam.ttf"));
}

}  // namespace
}  // namespace platform

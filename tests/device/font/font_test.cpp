/*
 * Checks how text is measured and drawn, down to single pixels and batch counts. A typical case
 * makes a font with Make and passes it to Drawn, which clears the screen, draws one text and
 * returns the picture for a look at its pixels, its bounds or its likeness to another picture. The
 * tests on sharing and page growth compare the addresses that GetDesc returns: one address for two
 * fonts means one set of glyphs. Drawn does not call present, so several calls in a row belong to
 * the same frame.
 */
#include "device/font/font.h"

#include <gmock/gmock.h>

#include "device/font/glyph_page.h"
#include "device/font/user_icon.h"
#include "device/graphics/drawing.h"
#include "device/graphics/state/drawing_states.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "platform/text/sjis.h"

namespace {

using platform::Image;
using platform::Result;

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;

SFontDesc Gothic(int height = 20, uint32_t flags = 0) {
  SFontDesc desc = InitLogFont(FontFamily::Gothic, {.height = height});
  desc.flags = flags;
  return desc;
}

// A page_size of 0 leaves the size to the font and lets the page grow, while a given size stays as
// it is. A failure is reported without stopping the test, so use this only for descriptions that
// must succeed.
Ref<D3DFont> Make(const SFontDesc& desc, int page_size = 0) {
  const auto [result, font] = D3D_CreateFont(desc, page_size);
  EXPECT_EQ(result, Result::Ok);
  return font;
}

Image Drawn(D3DFont& font, std::string_view text, math::Point at = {}) {
  // A named local, because the state has to last through both the drawing and the capture.
  const velmo::graphic::flat_state_t flat;
  ClearScreen();
  EXPECT_EQ(font.DrawText(at.x, at.y, text), Result::Ok);
  return CaptureScreen();
}

/// The middle of the nth full-width place on the first line of a 20-pixel font.
constexpr math::Point Middle(int n) { return {20 * n + 10, 10}; }

struct Fonts : GraphicsTest {
  Fonts() : GraphicsTest({160, 80}) {
    // Four cells of 8 pixels, counted from 0 along the rows: 0 white, 1 green, 2 blue, 3 white.
    // The colour on the screen tells which cell was taken.
    Image sheet({16, 16}, argb::white);
    sheet.fill({8, 0, 16, 8}, green);
    sheet.fill({0, 8, 8, 16}, blue);
    WritePicture("icons.png", sheet);
  }

  // The GraphicsTest base is built before this member and destroyed after it, so the engine's
  // whole life falls inside that of the base.
  FontEngine font_engine;
};

// Full-width characters count 20 and half-width ones 10, so the first case is 20 + 10 + 10 + 10 =
// 50, with the colour code adding nothing and the escaped bracket counting as a character. Blank
// lines and lines with only codes add no height. With measure_icons an icon counts once a
// character follows it: icon, A, icon gives 20 + 10 = 30, and an icon alone gives nothing.
TEST_F(Fonts, MeasuresTheWidestLineAndTheLinesThatHoldCharacters) {
  LoadUserIconSheet("icons.png", 2, 2, 8);
  const auto font = Make(Gothic());
  const struct {
    std::string text;
    uint32_t flags;
    math::Size size;
  } cases[] = {
      {"あ[ff0000]Aｱ\\["_sjis, 0, {50, 20}},
      {"A\n\nBB\r\n[]\n", 0, {20, 40}},
      {"{01}A", 0, {10, 20}},
      {"{01}A{01}", font_flag::measure_icons, {30, 20}},
      {"{01}", font_flag::measure_icons, {0, 0}},
      {"\\\x01\x7F\x80\xFF", 0, {40, 20}},
  };
  for (const auto& c : cases) EXPECT_EQ(font->MeasureText(c.text, c.flags), c.size) << c.text;

  // The places add up to 20 + 10 + 10 = 40; the bold face comes out 2 pixels wider.
  EXPECT_EQ(Make(InitLogFont(FontFamily::Gothic, {.height = 20, .bold = true}))->MeasureText("あAB"_sjis).width, 42);
}

TEST_F(Fonts, ProportionalTextAdvancesByItsOwnWidths) {
  SFontDesc desc = InitLogFont(FontFamily::ProportionalGothic, {.height = 20});
  // Without the flag even a proportional face advances by half-width places, 2 * 10 here.
  EXPECT_EQ(Make(desc)->MeasureText("iW").width, 20);

  desc.flags = font_flag::automatic;
  const auto font = Make(desc);
  // The automatic flag is replaced by the flags chosen for the face, and for the fixed-width
  // Gothic below by none.
  EXPECT_EQ(font->GetDesc().flags, font_flag::no_ascii_page | font_flag::proportional);
  EXPECT_LT(font->MeasureText("ii").width, font->MeasureText("W").width);
  EXPECT_EQ(font->MeasureText(" 　"_sjis).width, 30);
  EXPECT_NEAR(DrawnBounds(Drawn(*font, "Willow")).right, font->MeasureText("Willow").width, 1);

  EXPECT_EQ(Make(Gothic(20, font_flag::automatic))->GetDesc().flags, 0u);
}

TEST_F(Fonts, ALatinFontLeavesRoomForWhatItCannotShow) {
  const auto font = Make(InitLogFont(FontFamily::Arial, {.height = 20}));
  // Each measured text includes 2 pixels that do not repeat for every character: with an H of
  // width w, two give 2w - 2.
  EXPECT_EQ(font->MeasureText("HH").width, 2 * font->MeasureText("H").width - 2);
  // The face has no あ, which still advances by 20 pixels but leaves no mark.
  EXPECT_EQ(DrawnBounds(Drawn(*font, "あH"_sjis)), DrawnBounds(Drawn(*font, "H", {20, 0})));
}

TEST_F(Fonts, FacesShareABaselineUnlessLowered) {
  const auto baseline = [](const SFontDesc& desc) { return DrawnBounds(Drawn(*Make(desc), "H", {0, 10})).bottom; };
  SFontDesc gothic = Gothic(40);
  EXPECT_EQ(baseline(InitLogFont(FontFamily::Arial, {.height = 40})), 10 + 35);
  const int usual = baseline(gothic);
  // The offset is a fraction of the height: 0.25 * 40 lowers the text by 10 pixels.
  gothic.vertical_offset = 0.25f;
  EXPECT_EQ(baseline(gothic), usual + 10);
}

TEST_F(Fonts, ColourCodesRunOnThroughThePendingColour) {
  const auto font = Make(Gothic());
  font->colour = green;
  font->pending_colour = blue;
  Image picture = Drawn(*font, "■[ff0000]■[]■[80ff0000]■"_sjis);
  // The pending colour lasts until the first code, and empty brackets return to the font's own
  // colour, not to the pending one. The last square has alpha 0x80 over black, which halves its
  // red to 0x80.
  for (int n = 0; const uint32_t colour : {blue, red, green, 0xFF800000})
    EXPECT_TRUE(PixelIs(picture, Middle(n++), colour));
  EXPECT_EQ(font->current_colour, 0x80FF0000);
  EXPECT_EQ(font->pending_colour, 0u);

  // An ignored code still ends the pending colour, so the second square is green rather than red
  // or blue.
  font->flags = font_flag::ignore_colours;
  font->pending_colour = blue;
  picture = Drawn(*font, "■[ff0000]■"_sjis);
  EXPECT_TRUE(PixelIs(picture, Middle(0), blue));
  EXPECT_TRUE(PixelIs(picture, Middle(1), green));
}

TEST_F(Fonts, GlyphsAreClippedAndRepeatedAtEachOffset) {
  const auto font = Make(Gothic());
  const Image whole = Drawn(*font, "語g\n\n語"_sjis, {10, 10});
  // The blank line keeps its height, so the second 語 stands at 10 + 2 * 20 = 50.
  EXPECT_TRUE(SamePicture(whole.cropped({10, 10, 30, 30}), whole.cropped({10, 50, 30, 70})));
  // The start moves from (10, 10) to (-7, -5), so the visible part matches the whole picture
  // shifted by 17 and 15.
  EXPECT_TRUE(SamePicture(Drawn(*font, "語g"_sjis, {-7, -5}).cropped({0, 0, 30, 20}), whole.cropped({17, 15, 47, 35})));
  EXPECT_EQ(DrawnBounds(Drawn(*font, "語"_sjis, {161, 0})), math::Rect{});

  const velmo::graphic::flat_state_t flat;
  const math::Vector2 offsets[] = {{0, 0}, {40, 0}};
  font->Draw(10, 10, offsets, "語"_sjis);
  EXPECT_TRUE(SamePicture(CaptureScreen().cropped({50, 10, 70, 30}), whole.cropped({10, 10, 30, 30})));
}

// A page of 40 holds 2 x 2 cells of 20 pixels, and the text has six different kanji. The fifth
// already needs a cell that the same text has used, so what was queued from that cell must be
// drawn before it is overwritten.
TEST_F(Fonts, AFullPageReusesItsCellsInTheMiddleOfAText) {
  const std::string text = "一二三四五一六二"_sjis;
  const Image with_four_cells = Drawn(*Make(Gothic(), 40), text);
  EXPECT_TRUE(SamePicture(with_four_cells, Drawn(*Make(Gothic()), text)));
}

/// Distinct kanji, eight to a line.
std::string ManyCharacters(int count, int first = 0) {
  std::string text;
  for (int i = first; i < first + count; ++i) {
    // The trail bytes run from 0x40 to 0x7E, 63 to a lead byte, which stays clear of 0x7F, not a
    // valid trail byte in Shift-JIS. Index 63 becomes 0x8A 0x40.
    constexpr int trails = 0x7E - 0x40 + 1;
    text += {static_cast<char>(0x89 + i / trails), static_cast<char>(0x40 + i % trails)};
    // Lines break by index, not by count: with first = 90 the first line holds only the six
    // characters 90 to 95.
    if (i % 8 == 7) text += '\n';
  }
  return text;
}

// A page of 256 holds 12 x 12 cells of this font, fewer than a frame of this text draws.
TEST_F(Fonts, APageThatSuitsTheHeightGrowsToHoldAFramesCharacters) {
  const auto font = Make(Gothic());
  const std::string text = ManyCharacters(180);
  const Image first = Drawn(*font, text);
  const uint64_t batches = D3D_Device()->statistics().batches;
  EXPECT_TRUE(SamePicture(Drawn(*font, text), first));
  EXPECT_EQ(D3D_Device()->statistics().batches - batches, 1) << "no glyph is rendered again";
  // Sharing with a font made for 512 shows the size that the page has grown to.
  EXPECT_EQ(&Make(Gothic(), 512)->GetDesc(), &font->GetDesc());

  const std::string last_line = text.substr(text.size() - 9, 8);
  EXPECT_TRUE(SamePicture(Drawn(*font, last_line), Drawn(*Make(Gothic(), 1024), last_line)));
}

TEST_F(Fonts, APageGrowsNeitherForCharactersOfEarlierFramesNorWhenItsSizeWasGiven) {
  const auto font = Make(Gothic());
  // Together the two runs need 180 cells and a page has 144, but present parts them into frames of
  // 90, so old cells can be reused.
  for (const int first : {0, 90}) {
    Drawn(*font, ManyCharacters(90, first));
    D3D_Device()->present();
  }
  EXPECT_NE(&Make(Gothic(), 512)->GetDesc(), &font->GetDesc());

  // Height 22 gives a description unlike that of the font above, so its glyphs are separate.
  const auto given = Make(Gothic(22), 256);
  const auto sharing = Make(Gothic(22));
  EXPECT_EQ(&sharing->GetDesc(), &given->GetDesc()) << "one that leaves the size to the font";
  Drawn(*sharing, ManyCharacters(180));
  EXPECT_NE(&Make(Gothic(22), 512)->GetDesc(), &given->GetDesc());
}

TEST_F(Fonts, MixedTextTakesOneBatchForEachPageAndKeepsItsColours) {
  const auto font = Make(Gothic());
  const std::string text = "語A語B\nC語D"_sjis;
  Drawn(*font, text);
  const uint64_t batches = D3D_Device()->statistics().batches;
  const Image mixed = Drawn(*font, text);
  // One batch for the kanji page and one for the ASCII page, although the characters alternate.
  // The first drawing has already rendered the glyphs.
  EXPECT_EQ(D3D_Device()->statistics().batches - batches, 2);
  EXPECT_TRUE(SamePicture(mixed.cropped({20, 0, 30, 20}), Drawn(*font, "A").cropped({0, 0, 10, 20})));

  EXPECT_TRUE(SamePicture(Drawn(*font, "[ff0000]A[] "), Drawn(*font, "[ff0000]A")));
}

TEST_F(Fonts, EqualDescriptionsShareTheirGlyphs) {
  const auto first = Make(Gothic());
  // The sign of the height, the icon flag and the quality do not part two fonts; the page size and
  // the proportional flag do.
  SFontDesc same = Gothic(-20, font_flag::hide_icons);
  same.log_font.quality = platform::FontQuality::Default;
  EXPECT_EQ(&Make(same)->GetDesc(), &first->GetDesc());
  EXPECT_EQ(&MakeRef<D3DFont>(*first)->GetDesc(), &first->GetDesc());
  EXPECT_NE(&Make(Gothic(), 512)->GetDesc(), &first->GetDesc());
  EXPECT_NE(&Make(Gothic(20, font_flag::proportional))->GetDesc(), &first->GetDesc());
}

TEST_F(Fonts, OnlySmallLightFacesGetMoreContrast) {
  EXPECT_EQ(GlyphContrast(Gothic(12).log_font), 149);
  EXPECT_EQ(GlyphContrast(Gothic(30).log_font), 0);
  EXPECT_EQ(GlyphContrast(InitLogFont(FontFamily::Gothic, {.height = 12, .bold = true}).log_font), 0);
}

TEST_F(Fonts, AFontThatFailsDrawsWhatItCan) {
  // INT32_MIN has no positive counterpart in 32 bits, so its sign cannot simply be turned. At
  // height 20 the 語 does not show but keeps its 20 pixels, and the A after it is drawn.
  for (const int height : {0, INT32_MIN, 20}) {
    const auto [result, font] = D3D_CreateFont(Gothic(height), 16);
    EXPECT_EQ(result, Result::Fail);
    EXPECT_EQ(DrawnBounds(Drawn(*font, "語A"_sjis)).left >= 20, height == 20);
  }
  EXPECT_THAT(folder.log(), testing::HasSubstr("D3DFont::Create: E_FAIL"));

  const auto held = Make(Gothic());
  D3DFont::ReleaseAll();
  EXPECT_EQ(DrawnBounds(Drawn(*held, "A")), math::Rect{});
}

TEST_F(Fonts, IconsFollowTheFlagsAndTheSheet) {
  const auto font = Make(Gothic());
  // The square shows where the icon's place went: without a usable icon it moves up to place 0,
  // otherwise it stands at place 1.
  const auto expect = [&](uint32_t first, uint32_t second) {
    const Image picture = Drawn(*font, "[ff0000]{02}■"_sjis);
    EXPECT_TRUE(PixelIs(picture, Middle(0), first));
    EXPECT_TRUE(PixelIs(picture, Middle(1), second));
  };
  expect(red, argb::black);

  ASSERT_TRUE(LoadUserIconSheet("icons.png", 2, 2, 8));
  expect(blue, red);
  font->flags = font_flag::grey_icons;
  expect(0xFF00007F, red);
  // A hidden icon keeps its place, unlike a missing one.
  font->flags = font_flag::hide_icons;
  expect(argb::black, red);

  font->flags = 0;
  // The font's own icon setting goes before the shared sheet, so a blank one takes the icon away
  // although the sheet is loaded.
  font->SetBlankUserIcon(24);
  expect(red, argb::black);
  // Cells of 4 pixels make four columns of the 16-pixel picture, so icon 2 starts at x = 8, in the
  // green part.
  ASSERT_TRUE(font->SetUserIcon("icons.png", 4));
  expect(green, red);
  font->ClearUserIcon();
  expect(blue, red);
}

TEST_F(Fonts, ASheetWithoutColumnsIsRefused) {
  const auto font = Make(Gothic());
  // 17 is wider than the 16-pixel picture, and 16 / 17 leaves no column.
  for (const int size : {0, -8, 17}) EXPECT_FALSE(font->SetUserIcon("icons.png", size));
  EXPECT_FALSE(LoadUserIconSheet("icons.png", 0, 2, 8));
  EXPECT_FALSE(LoadUserIconSheet("icons.png", 2, 2, 0));
  EXPECT_EQ(GetUserIconSheet().file_name, std::nullopt);
  EXPECT_EQ(DrawUserIcon({0, 0, 8, 8}, 1, argb::white), Result::False);

  ASSERT_TRUE(LoadUserIconSheet("icons.png", 2, 2, 8));
  EXPECT_EQ(GetUserIconSheet().file_name, "icons.png");
  DrawUserIcon({0, 0, 16, 16}, 1, argb::white);
  EXPECT_TRUE(PixelIs(CaptureScreen(), {8, 8}, green));
  EXPECT_EQ(D3D_State().samplers[0].mag_filter, gfx::Filter::Point);
}

}  // namespace

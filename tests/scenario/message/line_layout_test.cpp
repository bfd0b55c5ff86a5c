/*
 * Lays out message text line by line and checks where it breaks, where ruby is put and how long
 * the characters take to appear. A helper feeds the rest of each line back in until nothing is
 * left, and the style's callback notes the position of each run of glyphs that is drawn. Text is
 * written here in UTF-8 and converted to Shift-JIS for the layout and back for the comparison.
 */
#include "scenario/message/text/line_layout.h"

#include <gmock/gmock.h>

#include "base/settings/options.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "platform/text/sjis.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/reveal.h"

using testing::ElementsAre;

namespace {

std::string Times(int count, std::string_view text) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

class LineLayout : public GraphicsTest {
 protected:
  ~LineLayout() override {
    ResetTextReveal();
    ResetWindowSlots();
  }

  // The callback returns the run's colour unchanged and files its position under its text, so a
  // text drawn twice keeps only the later place.
  LineStyle Style(D3DFont& font, bool reveal = false) {
    const auto record = [this](const GlyphRun& run) {
      places[sjis::to_utf8(run.text)] = run.position;
      return run.colour;
    };
    return {font, argb::white, record, reveal};
  }

  /// In UTF-8, both ways.
  std::vector<std::string> Lines(std::string_view utf8, D3DFont* font = EnsureSlotFont()) {
    const std::string text = sjis::from_utf8(utf8);
    std::vector<std::string> lines;
    // This ends only if each call takes something from the text; a line that took nothing would be
    // asked for again without end.
    for (LineRequest request{.text = text, .origin = {122, 50}}; !request.text.empty(); ++request.number) {
      const LaidOutLine line = LayoutTextLine(Style(*font), request, lines.empty());
      lines.push_back(sjis::to_utf8(line.line));
      request.text = line.rest;
    }
    return lines;
  }

  FontEngine fonts;
  std::map<std::string, math::Point> places;
};

// A line holds 33 characters after its indent. One closing mark may hang over as the 34th, but two
// go to the next line together, and an opening bracket takes the place of the indent. Written and
// real line breaks count alike, and a written \r\n is one break. The second byte of 表 is a
// backslash, yet the n after it makes no break. A base with ruby is not divided: after 32
// characters 漢字 moves down whole, while 字 still fits. The third line runs on to 68 characters.
TEST_F(LineLayout, BreaksAsATypesetterWould) {
  const std::string full = Times(33, "あ"), almost = Times(32, "あ");
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {{full + "い", {"　" + full, "　い"}},
               {full + "。い", {"　" + full + "。", "　い"}},
               {full + "。」", {"　" + full, "　。」"}},
               {"「" + full + "い", {"「" + full, "　い"}},
               {"　あ\\n　い", {"　　あ", "　い"}},
               {"a\\r\\nb\r\nc\\rd", {"　a", "　b", "　c", "　d"}},
               {"表n", {"　表n"}},
               {"[FF0000]" + full + "[]", {"　[FF0000]" + full + "[]"}},
               {almost + "{漢字/かんじ}", {"　" + almost, "　漢字"}},
               {almost + "{字/じ}", {"　" + almost + "字"}},
               {"{a/b", {"　a/b"}},
               {"a\tb", {"　a b"}},
               {"\n\n" + Times(69, "あ"), {"　", "　", "　" + Times(68, "あ"), "　あ"}}};
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

// A base of 80 characters is wider than a line and cannot be divided, so it stands alone and
// overhangs. With a single column, each line still takes one character.
TEST_F(LineLayout, EveryLineTakesSomething) {
  EXPECT_THAT(Lines("{" + Times(80, "あ") + "/い}う"), ElementsAre("　" + Times(80, "あ"), "　う"));

  TextSettings.columns = 1;
  // The font reference is a temporary that lives to the end of this statement, which covers the
  // whole layout.
  EXPECT_THAT(Lines("あ#0い", CreateMessageFont(DefaultMessageFont(100)).get()), ElementsAre("　あ", "　0", "　い"));
}

// Narrow and wide letters have to fill the line to about the same 770 pixels, which a count of
// characters could not do.
TEST_F(LineLayout, ProportionalLinesAreFilledByWidth) {
  SFontDesc description = InitLogFont(FontFamily::Arial);
  description.flags = font_flag::no_ascii_page | font_flag::proportional;
  const Ref<D3DFont> font = CreateMessageFont(description);
  for (const char* letter : {"i", "W"}) {
    const int width = font->MeasureText(sjis::from_utf8(Lines(Times(300, letter), font.get()).front())).width;
    EXPECT_NEAR(width, 35 * 22, 44) << letter;
  }
}

TEST_F(LineLayout, RubyIsSpreadOverItsBaseOrOverhangsIt) {
  // The second base spans 166 to 188 with its middle at 177; three ruby letters of 9 begin 13.5
  // before that and the last stands 18 further on.
  Lines("{漢字/あい}{字/かきく}");
  EXPECT_EQ(places["あ"], (math::Point{128, 42}));  // The middle of 122 to 144, less half of 9.
  EXPECT_EQ(places["い"], (math::Point{150, 42}));
  EXPECT_EQ(places["か"].x, 164);  // 27 pixels over the 22 from 166 on.
  EXPECT_EQ(places["く"].x, 182);

  MsgUseRuby = 0;
  Lines("{字/さ}");
  EXPECT_FALSE(places.contains("さ"));
}

// Three characters count, a and the two of the base, at 0.05 seconds each; the colour tag and the
// ruby add nothing. As none is due yet, the callback is not called, but the tag's colour is still
// carried on, made opaque. At speed -1 the whole line is revealed at once.
TEST_F(LineLayout, OnlyVisibleCharactersTakeTime) {
  TextSpeed = 4;
  const std::string text = "a[FF0000]{漢字/かんじ}"_sjis;
  EXPECT_EQ(LayoutTextLine(Style(*EnsureSlotFont(), true), {.text = text}, true).running_colour, 0xFFFF0000);
  EXPECT_DOUBLE_EQ(RevealEnd(), 3 * 0.05);
  EXPECT_TRUE(places.empty());

  RestartReveal();
  TextSpeed = -1;
  LayoutTextLine(Style(*EnsureSlotFont(), true), {.text = text}, true);
  EXPECT_TRUE(AllGlyphsRevealed());
}

}  // namespace

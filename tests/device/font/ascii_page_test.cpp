/*
 * Checks the texture page that holds the printable ASCII characters of a font. One test checks the
 * size of the page, the other compares each character's entry and pixels with what the font itself
 * measures and draws.
 */
#include "device/font/ascii_page.h"

#include <gmock/gmock.h>

#include "device/font/font_desc.h"
#include "device/graphics/resources/texture.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "platform/gfx/texture.h"

namespace {

struct AsciiPages : GraphicsTest {
  FontEngine font_engine;
};

/// Each texel's alpha keeps the top six bits of its coverage.
constexpr int stored_coverage_step = 4;

TEST_F(AsciiPages, ASmallFaceFitsTheSmallestPageAndALargeOneALargerPage) {
  const struct { int height, edge; } cases[] = {{8, 128}, {40, 512}};
  for (const auto& c : cases) {
    const platform::LogFont log_font = InitLogFont(FontFamily::Gothic, {.height = c.height}).log_font;
    AsciiPage page;
    page.Build(*GDIPLUS::GetFont(log_font), log_font);
    ASSERT_TRUE(page.Texture()) << c.height;
    EXPECT_EQ(page.Texture()->TextureSize(), (math::Size{c.edge, c.edge})) << c.height;
  }
}

// A face of 40 pixels gets no extra contrast, so that the page keeps the font's own coverage.
TEST_F(AsciiPages, HoldEachCharacterAsTheFontDrawsItWithTheSameAdvanceAsWithoutAPage) {
  const platform::LogFont log_font = InitLogFont(FontFamily::Gothic, {.height = 40}).log_font;
  const auto font = GDIPLUS::GetFont(log_font);
  AsciiPage page, measured;
  page.Build(*font, log_font);
  // `Measure` fills in the entries without a texture, so they have the same sizes but all start at
  // 0, 0.
  measured.Measure(*font);
  ASSERT_TRUE(page.Texture());
  const platform::Image texels = page.Texture()->Texture()->read();

  for (char c = ' '; c <= '~'; ++c) {
    const math::Rect& entry = page.Entry(c);
    const math::Rect place = font->measure_character(c);
    // An entry is wider than its character by the margin, which keeps neighbours apart on the
    // page.
    EXPECT_EQ(entry.width() - AsciiPage::margin, place.width()) << c;
    EXPECT_EQ(entry.height(), font->line_height()) << c;
    EXPECT_EQ(measured.Entry(c), (math::Rect{0, 0, entry.width(), entry.height()})) << c;
    // The entry must lie wholly inside the texture before its texels are read below.
    ASSERT_EQ(math::intersection(entry, texels.bounds()), entry) << c;

    // The character's place begins one pixel inside its entry.
    platform::CoverageMap drawn(entry.size());
    // Taking off `place.left` cancels the character's own offset, so it is drawn where the page
    // has it.
    font->draw(c, drawn, {AsciiPage::margin / 2 - place.left, 0});
    for (int y = 0; y < entry.height(); ++y) {
      for (int x = 0; x < entry.width(); ++x) {
        // Alpha is the top byte of the texel.
        const int alpha = static_cast<int>(texels.at(entry.left + x, entry.top + y) >> 24);
        // Dropping the two lowest bits can change a value by up to 3, for example 255 to 252,
        // which the tolerance of 4 covers.
        ASSERT_NEAR(alpha, drawn.row(y)[x], stored_coverage_step) << c << " at " << x << ", " << y;
      }
    }
  }
}

}  // namespace

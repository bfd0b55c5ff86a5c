/*
 * Times drawing a page of one repeated line through the font against bare textured quads.
 * ComparePage builds the text and the quads from the same line, so both sides fill roughly the
 * same pixels.
 */
#include <string>
#include <vector>

#include "benchmark.h"
#include "device/font/font.h"
#include "device/graphics/state/drawing_states.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "platform/bare_gl.h"
#include "platform/text/sjis.h"

namespace {

constexpr int font_height = 20;
constexpr int lines = 28;

/// One quad of its own size for each glyph of a line.
void AddQuads(std::vector<bench::Quad>& quads, std::string_view line, int y) {
  // 20 / 2 + 2 = 12 pixels, while the pen moves on by 10: neighbouring quads overlap by two.
  constexpr int ascii_width = font_height / 2 + 2;
  int x = 0;
  for (const std::string_view character : sjis::Characters(line)) {
    const math::Size size{character.size() == 1 ? ascii_width : font_height, font_height};
    // The extent is 20 / 256, so 20 texels span the 20 pixels of height.
    quads.push_back(
        bench::make_quad(math::Rect::at({x, y}, size), float{font_height} / bench::BareGl::texture_size.width));
    // The advance goes by bytes: one byte moves 10 pixels, two bytes move 20.
    x += static_cast<int>(character.size()) * font_height / 2;
  }
}

bench::Timings ComparePage(const std::string& line) {
  std::string page;
  std::vector<bench::Quad> quads;
  // The last line starts at 27 * 20 = 540 and ends at 560, inside the screen's 576 rows.
  for (int i = 0; i < lines; ++i) {
    page += line + '\n';
    AddQuads(quads, line, i * font_height);
  }

  bench::BareGl bare;
  const GameFolder folder;
  const HeadlessGraphics graphics(bench::screen_size);
  const FontEngine font_engine;
  const auto font = D3D_CreateFont(DefaultMessageFont(font_height)).font;
  const auto draw_page = [&] {
    const velmo::graphic::flat_state_t flat;
    font->DrawText(0, 0, page);
    D3D_Device()->finish();
  };
  return bench::compare(draw_page, [&] { bare.draw_together(quads); });
}

const bench::Benchmark story{
    "A page of cached text", "its quads in one bare OpenGL draw", 1.5, [] {
      return ComparePage(
          "夜明けとともに一行は村を出て、霧の深い森を抜け、古い石橋のたもとで静かに仲間の到着を待っていた。"_sjis);
    }};

// ASCII lies on a page of its own.
const bench::Benchmark mixed{
    "A page of cached text with figures", "its quads in one bare OpenGL draw", 1.5, [] {
      return ComparePage(
          "勇者は Lv.12 になった。最大HPが 24 、攻撃力が 3 上がり、新しい技を 1 つ覚えて仲間と喜び合った。"_sjis);
    }};

}  // namespace

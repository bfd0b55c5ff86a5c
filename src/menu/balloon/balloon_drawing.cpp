/*
 * Draws one balloon in layers: frame, tail, then text and picture, with the callback told before
 * and after. The parts are placed from `rect` and the tile size, so they move together when `Draw`
 * shifts `rect` onto the screen for the time it runs. The tail also follows the anchor, which is
 * not shifted. Depth and alpha test are put back afterwards, but blending and the first sampler
 * stay as they were last set here.
 */
#include <algorithm>
#include <utility>

#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "menu/balloon/balloon.h"
#include "platform/gfx/scoped.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"
#include "platform/text/split.h"

namespace {

constexpr int32_t tail_column = 3;
constexpr double picture_bottom_margin = 1.4;  // In tiles.
constexpr uint32_t title_colour = 0xFF40C0FF;

/// One that is too large ends at the right and bottom edges.
math::Rect KeptInside(const math::Rect& rect, const math::Rect& area) {
  // In an area from 0 to 640, a balloon 100 wide moves from a left of 600 to 540, and from -20 to
  // 0.
  const math::Point origin{std::min(std::max(rect.left, area.left), area.right - rect.width()),
                           std::min(std::max(rect.top, area.top), area.bottom - rect.height())};
  return math::Rect::at(origin, rect.size());
}

void DrawInColour(D3DFont& font, math::Point pen, uint32_t colour, std::string_view text) {
  font.colour = colour;
  font.DrawText(pen.x, pen.y, text);
}

/// A second, faint pass fills the soft edges of the glyphs.
void DrawFirmly(D3DFont& font, math::Point pen, uint32_t colour, std::string_view text) {
  DrawInColour(font, pen, colour, text);
  DrawInColour(font, pen, argb::with_alpha(colour, argb::alpha(colour) / 4), text);
}

}  // namespace

void CBalloon::Draw() {
  // Marked before any return, or `DrawAll` would find the same balloon for ever.
  flags |= balloon_flag::drawn;
  // The callback may have destroyed the balloon, so the frame is tested after it.
  if (Notify(BalloonEvent::BeforeDraw) || !frame_) return;

  gfx::State& state = D3D_State();
  state.samplers[0].set_address(gfx::Address::Wrap);
  state.samplers[0].set_filter(gfx::Filter::Point);
  state.blend.enabled = true;
  state.blend.color = gfx::alpha_blending;

  // The old `rect` returns when the scope ends, so one set during `AfterDraw` is lost.
  const gfx::Scoped shown(rect, flags & balloon_flag::may_leave_screen ? rect : KeptInside(rect, VirtualScreenRect));
  DrawFrame();
  if (!no_tail) DrawTail();
  DrawContents();
  Notify(BalloonEvent::AfterDraw, TextStart());
}

void CBalloon::DrawFrame() const {
  const math::Size tile = TileSize();
  // Corners keep the size of a tile while edges and middle stretch: with tiles of 16, a `rect`
  // from 0 to 132 is cut at 16 and 116.
  const int32_t xs[] = {rect.left, rect.left + tile.width, rect.right - tile.width, rect.right};
  const int32_t ys[] = {rect.top, rect.top + tile.height, rect.bottom - tile.height, rect.bottom};
  for (int32_t row = 0; row < 3; ++row) {
    for (int32_t column = 0; column < 3; ++column) {
      frame_->Draw({xs[column], ys[row], xs[column + 1], ys[row + 1]},
                   math::Rect::at({column * tile.width, row * tile.height}, tile));
    }
  }
}

void CBalloon::DrawTail() const {
  const math::Size tile = TileSize();
  const math::Size size{tile.width, 2 * tile.height};
  const bool upwards =
      (flags & balloon_flag::tail_always_up) || (!(flags & balloon_flag::tail_never_up) && anchor_.y < rect.top);

  math::Rect source = math::Rect::at({tail_column * tile.width, 0}, size);
  // A source with top and bottom swapped turns the tail upside down.
  if (upwards) std::swap(source.top, source.bottom);
  // The tail laps over the frame by about a tile, so it has to be drawn after it. With a bottom of
  // 184 and tiles of 16, a downward tail runs from 168 to 200.
  const int32_t top = upwards ? rect.top - tile.height - 1 : rect.bottom - tile.height;
  frame_->Draw(math::Rect::at({anchor_.x - tile.width / 2, top}, size), source);
}

math::Point CBalloon::TextStart() const {
  const math::Size tile = TileSize();
  // Five tiles from the left with a picture, one without; `FitToText` counts the same picture
  // tiles in the width.
  return {rect.left + (picture ? 1 + picture_tiles : 1) * tile.width, rect.top + tile.height};
}

void CBalloon::DrawContents() const {
  gfx::State& state = D3D_State();
  const gfx::Scoped depth_test(state.depth.test, false);
  const gfx::Scoped depth_write(state.depth.write, false);
  const gfx::Scoped alpha_test(state.alpha_test, {true, gfx::Compare::Greater, 0});
  state.samplers[0].set_address(gfx::Address::Clamp);
  if (!text_enabled) return;

  if (font_) DrawTexts();
  if (picture) {
    const math::Size tile = TileSize();
    const math::Size size{picture_tiles * tile.width, picture_tiles * tile.height};
    const int32_t bottom = rect.bottom - math::truncate(picture_bottom_margin * tile.height);
    picture->Draw(math::Rect::at({rect.left + tile.width, bottom - size.height}, size));
  }
}

void CBalloon::DrawTexts() const {
  math::Point pen = TextStart();
  if (title) {
    // The black shadow goes first so that the title covers it.
    DrawInColour(*font_, pen + math::Point{1, 1}, argb::black, *title);
    DrawFirmly(*font_, pen, title_colour, *title);
    pen.y += line_height_;
  }
  for (const std::string_view line : sjis::split(text_, LineBreaks(), sjis::EmptyPieces::Drop)) {
    DrawFirmly(*font_, pen, argb::black, line);
    pen.y += line_height_;
  }
}

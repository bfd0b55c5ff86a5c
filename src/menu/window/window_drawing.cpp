/*
 * Draws the menu windows with the help of the depth buffer. DrawMenuWindows sets the shared render
 * state and gives the active window the nearest depth, while the others go from newest to oldest,
 * farther back with each new window or group. An older window is thus rejected where a newer one
 * has already written its depth. CMenuWindow::Draw paints the surroundings first and the rows
 * after, and calls the owner at several points, where windows may close.
 */
#include "menu/window/window_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/screen/screen.h"
#include "device/cursor/cursor_glide.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/screen_quad.h"
#include "menu/window/controls.h"
#include "menu/window/cursor_timers.h"
#include "menu/window/frame_painter.h"
#include "menu/window/window_input.h"
#include "menu/window/window_list.h"
#include "platform/gfx/scoped.h"
#include "platform/host/host.h"
#include "platform/math/convert.h"

namespace {

constexpr float depth_step = 0.01f;
constexpr uint32_t faintest_frame_alpha = 96;  // Fainter texels neither show nor hide the windows behind them.
constexpr uint32_t highlight_colour = 0x0000A0;
constexpr int32_t glide_margin = 8;

void SetFilter(bool unscaled) {
  D3D_State().samplers[0].set_filter(unscaled && ScreenScale == 1 ? gfx::Filter::Point : gfx::Filter::Linear);
}

void DrawHighlight(const math::Rect& row) {
  gfx::State& state = D3D_State();
  const gfx::Scoped depth_test(state.depth.test, false);
  const gfx::Scoped alpha_test(state.alpha_test.enabled, false);
  const gfx::Scoped blend(state.blend.color, gfx::additive_blending);
  // At phase 0 the alpha is 255, at a quarter of pi 0 and at half of pi 255 again, so one pulse
  // lasts half of pi.
  const auto alpha = math::saturate<uint8_t>(std::abs(std::cos(2 * MenuHighlightPhase())) * 255);
  D3D_ColorFillRect(row, argb::with_alpha(highlight_colour, alpha));
}

/// After the keys the pointer jumps to the row's end, out of the text's way. Otherwise it glides straight to the row.
void AnchorPointer(CMenuWindow& window, const math::Rect& row) {
  const int32_t middle = (row.top + row.bottom) / 2;
  if ((window.flags & menu_flag::pointer_jumps) && !IsMenuDragging()) {
    platform::host().window().warp_pointer({row.right - 1, middle});
    window.flags &= ~menu_flag::moved_by_keys;
  } else {
    // In a row from 100 to 300, a pointer at 50 is led to 108, one at 200 keeps its column and one
    // at 400 goes to 292.
    const int32_t x = std::max(menu_controls::Pointer().x, row.left + glide_margin);
    CursorTarget = {std::min(x, row.right - glide_margin), middle};
  }
}

void DrawItemText(const CMenuWindow& window, D3DFont& font, const CMenuWindowItem& item, const math::Rect& row) {
  // A row shows no text when it is lower than its lines, as one that the list's edge cuts may be.
  const int32_t spare_height = row.height() - window.MaxLines() * font.GetLineHeight();
  if (spare_height < 0) return;

  int32_t x = row.left;
  if (item.flags & (item_flag::centred | item_flag::right_aligned)) {
    // For a text 80 wide in a row of 200 the shift is 60 when centred and 120 when right-aligned;
    // with both flags, centring wins. The spare width is negative for a text wider than the row,
    // which then starts left of it.
    const int32_t spare_width = row.width() - font.MeasureText(item.text).width;
    x += item.flags & item_flag::centred ? spare_width / 2 : spare_width;
  }
  font.colour = item.color;
  font.pending_colour = 0;
  font.DrawText(x, row.top + spare_height / 2, item.text);
}

bool ShowsCursorOn(const CMenuWindow& window, const MenuWindowDrawInfo& row) {
  return &window == ActiveMenuWindow && !(window.flags & menu_flag::no_cursor) && row.index == window.current &&
         !(row.item->flags & item_flag::no_highlight);
}

void DrawRow(CMenuWindow& window, D3DFont& font, const MenuWindowDrawInfo& info, const math::Rect& shown) {
  if (ShowsCursorOn(window, info)) {
    DrawHighlight(shown);
    if (window.flags & menu_flag::anchor_pointer) AnchorPointer(window, shown);
  }
  const bool drawn_by_owner = window.CallCallback({.code = MenuCode::DrawItem, .draw_info = &info});
  if (!drawn_by_owner && !info.item->text.empty()) DrawItemText(window, font, *info.item, shown);
}

void DrawRows(CMenuWindow& window, D3DFont& font) {
  // The reference of 96 would cut the soft edges of the glyphs, so the rows let through all but
  // alpha 0.
  const gfx::Scoped alpha_reference(D3D_State().alpha_test.reference, 1);
  const math::Rect list = math::Rect::at(window.ListRect().origin(), window.ListSize());
  const int32_t row_height = window.row_height;
  const bool snapped = !(window.flags & menu_flag::free_scrolling) && row_height > 0;
  // With rows of 24, a scroll of 50 starts 48 above the list when snapped, so that the top row is
  // whole, and 50 above it when scrolling freely.
  int32_t y = list.top - (snapped ? window.RowsIn(window.scroll) * row_height : window.scroll);

  for (int32_t index = 0; index < window.ItemCount() && y < list.bottom; ++index) {
    // The copy keeps the item alive if the owner clears the rows during DrawItem; the loop reads
    // the count again on each turn.
    const std::shared_ptr<CMenuWindowItem> item = window.Items()[index];
    math::Rect shown{list.left, y, list.right, y + item->rect.height()};
    if (y + row_height > list.top) {
      shown.top = std::max(y, list.top);
      // In a list 100 high, the fifth row of 24 begins at 96 and is cut to 4 pixels. The next y is
      // then the list's bottom, which ends the loop.
      if (shown.top + row_height > list.bottom) shown.bottom = list.bottom;
      const math::Rect text_area = math::Rect::at({list.left, y}, {item->rect.width(), row_height});
      DrawRow(window, font, {index, text_area, item.get()}, shown);
    }
    y = shown.bottom;
  }
}

void DrawSurroundings(CMenuWindow& window) {
  const MenuFramePainter painter(window);
  SetFilter(painter.IsUnscaled());
  if (!(window.flags & menu_flag::no_background)) painter.DrawBackground();
  if (!(window.flags & menu_flag::no_frame)) painter.DrawFrame();
  window.scroll_parts = painter.DrawScrollParts();
}

/// And its successor, if drawing it has passed the focus on.
void DrawActiveWindow() {
  ScreenQuadDepth = depth_step;
  const Ref<CMenuWindow> first(ActiveMenuWindow);
  if (first) first->Draw();
  if (ActiveMenuWindow && ActiveMenuWindow != first.get()) ActiveMenuWindow->Draw();
}

void DrawInactiveWindows() {
  ScreenQuadDepth = depth_step;
  std::optional<int32_t> shared_group;
  ForEachMenuWindowNewestFirst([&](CMenuWindow& window) {
    // The drawn flag holds back a window that was drawn as the active one and then lost the focus.
    if ((window.flags & (menu_flag::drawn | menu_flag::suspended)) || &window == ActiveMenuWindow) return;
    if (window.draw_group != shared_group) {
      ScreenQuadDepth += depth_step;
      // From the newest on, groups 0, 2, 2, 0 get the depths 0.02, 0.03, 0.03, 0.04. Group 0
      // empties the optional, which then equals no number, so the next window steps back whatever
      // its group.
      shared_group = window.draw_group > 0 ? std::optional(window.draw_group) : std::nullopt;
    }
    window.Draw();
  });
}

}  // namespace

void CMenuWindow::Draw() {
  if (flags & menu_flag::suspended) return;
  flags |= menu_flag::drawn;
  if (flags & menu_flag::hidden) {
    flags &= ~menu_flag::anchor_pointer;
    return;
  }
  const Ref<CMenuWindow> alive(this);
  if (CallCallback(MenuCode::BeforeDraw) || !IsOpen()) return;

  gfx::State& state = D3D_State();
  state.samplers[0].set_address(gfx::Address::Clamp);
  state.blend.enabled = true;
  state.blend.color = gfx::alpha_blending;
  // Held here because a callback may replace or drop the window's font while the rows are drawn.
  // Without rows no font is needed, and the frame is still drawn.
  const Ref<D3DFont> font(items_.empty() ? nullptr : GetFont());
  if (!items_.empty() && !font) return;

  DrawSurroundings(*this);
  if (font) DrawRows(*this, *font);
  flags &= ~menu_flag::anchor_pointer;
  CallCallback(MenuCode::AfterDraw);
}

void DrawMenuWindows() {
  if (!D3D_Device()) return;
  D3D_Device()->clear({.depth = 1.0f});
  gfx::State& state = D3D_State();
  const gfx::Scoped depth(state.depth, {.test = true, .write = true, .compare = gfx::Compare::LessEqual});
  const gfx::Scoped alpha_test(state.alpha_test, {true, gfx::Compare::GreaterEqual, faintest_frame_alpha});
  const gfx::Scoped draw_depth(ScreenQuadDepth, depth_step);
  SetFilter(true);

  // A grouped window has no background of its own, so it must come after the one that it lies on.
  const bool active_first = ActiveMenuWindow && ActiveMenuWindow->draw_group == 0;
  if (active_first) DrawActiveWindow();
  DrawInactiveWindows();
  if (ActiveMenuWindow && !active_first) DrawActiveWindow();

  // From here on nothing writes depth and faint texels pass, for what the owners draw during
  // Overlay.
  state.depth.write = state.alpha_test.enabled = false;
  ForEachMenuWindowNewestFirst([](CMenuWindow& window) {
    if (!(window.flags & menu_flag::suspended)) window.CallCallback(MenuCode::Overlay);
  });
}

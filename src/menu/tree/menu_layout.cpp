/*
 * Turns a layout in cells into window descriptions in pixels. `PlanGameMenu` picks one of three
 * shapes: a lone untitled column, a frame around columns or pages, or a titled prompt. Each takes
 * its place from `Origin`, which measures from the virtual screen's corner, and creates no windows
 * itself.
 */
#include "menu/tree/menu_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/screen/screen.h"
#include "platform/math/convert.h"

namespace {

using math::truncate;

constexpr double unscaled_cell_width = 20;
constexpr double unscaled_row_height = 24;
constexpr double gap_below_title = 0.25;  // In rows.

// A titled column lies lower than its frame, and these bring its arrows back to the frame's edges.
constexpr double titled_up_arrow_shift = -30;
constexpr double titled_down_arrow_shift = -6;

constexpr uint32_t bare = menu_flag::no_frame | menu_flag::no_background;
constexpr uint32_t decoration = menu_flag::frozen | menu_flag::no_input_block;
constexpr uint32_t prompt = bare | menu_flag::modal | menu_flag::no_thumb;

int32_t Cells(double count) { return truncate(count * GameMenuCellWidth()); }
int32_t OffsetPixels(float rows) { return truncate(rows * unscaled_row_height * ScreenScale); }

/// Pixels from the virtual screen's edge along one axis. A negative cell halves the free room.
int32_t Distance(int32_t cell, double cell_size, double free_room) {
  if (cell >= 0) return truncate(cell * cell_size);
  const double half = free_room / 2;
  return truncate(truncate(half / cell_size) * cell_size) + truncate(std::fmod(half, cell_size) * ScreenScale);
}

// Zero counts as one column. With -3 there are three pages, but `ShownColumns` answers 1, so the
// frame is one page wide.
int32_t ColumnCount(const GameMenuLayout& layout) { return std::max(1, std::abs(layout.columns)); }
int32_t ShownColumns(const GameMenuLayout& layout) { return layout.columns < 0 ? 1 : ColumnCount(layout); }

math::Size FrameSize(const GameMenuLayout& layout) {
  // The extra row is the title's, and it is there even when the menu has no title.
  return {Cells(ShownColumns(layout) * layout.width), (layout.rows + 1) * GameMenuRowHeight()};
}

math::Point Origin(const GameMenuLayout& layout) {
  const math::Size size = FrameSize(layout);
  const math::Point distance{Distance(layout.x, GameMenuCellWidth(), VirtualScreenRect.width() - size.width),
                             Distance(layout.y, GameMenuRowHeight(), VirtualScreenRect.height() - size.height)};
  return VirtualScreenRect.origin() + distance +
         math::Point{OffsetPixels(layout.offset_x), OffsetPixels(layout.offset_y)};
}

MenuWindowDesc Window(math::Point position, math::Size size, uint32_t flags) {
  return {.position = position, .size = size, .row_height = GameMenuRowHeight(), .flags = flags};
}

GameMenuPlan PlanLoneColumn(const GameMenuLayout& layout) {
  // Each value is judged alone: with `x` at -1 and `y` at 4, only the horizontal position is left
  // to the window, and the origin worked out for that axis is dropped.
  const auto unless_negative = [](int32_t given, int32_t pixels) { return given < 0 ? menu_automatic : pixels; };
  const math::Point origin = Origin(layout);
  GameMenuPlan plan;
  plan.paged = layout.columns < 0;
  plan.columns = {Window({unless_negative(layout.x, origin.x), unless_negative(layout.y, origin.y)},
                         {unless_negative(layout.width, Cells(layout.width)),
                          unless_negative(layout.rows, layout.rows * GameMenuRowHeight())},
                         layout.flags)};
  return plan;
}

GameMenuPlan PlanColumns(const GameMenuLayout& layout) {
  const math::Point origin = Origin(layout);
  const int32_t row_height = GameMenuRowHeight();
  const math::Size size{Cells(layout.width), layout.rows * row_height};
  // At a scale of 1 a row is 24 pixels high, so the list starts 24 + 6 = 30 below the frame's top.
  const math::Point below_title{0, row_height + truncate(row_height * gap_below_title)};
  // The background window has the one frame around all the columns, so they go without their own.
  const uint32_t column_flags = layout.flags | bare | (layout.title ? 0 : menu_flag::no_arrows);

  GameMenuPlan plan;
  plan.paged = layout.columns < 0;
  for (int32_t i = 0; i < ColumnCount(layout); ++i) {
    // Pages lie on top of each other, while columns 10 cells wide stand 200 pixels apart at a
    // scale of 1.
    const math::Point corner = origin + math::Point{plan.paged ? 0 : Cells(i * layout.width), 0};
    plan.columns.push_back(Window(corner + below_title, size, column_flags));
    if (layout.title) plan.titles.push_back(Window(corner, size, decoration | bare | menu_flag::no_arrows));
  }
  plan.background = Window(origin, FrameSize(layout), decoration);
  if (layout.title) {
    plan.up_arrow_shift.y = truncate(titled_up_arrow_shift * ScreenScale);
    plan.down_arrow_shift.y = truncate(titled_down_arrow_shift * ScreenScale);
  }
  return plan;
}

/// The field ends at the frame's right edge, half a cell clear of the title.
GameMenuPlan PlanPrompt(const GameMenuLayout& layout) {
  // The plus sign is not counted, and two bytes make one cell. "+Name" has 4 bytes and takes 2
  // cells, so with a width of 10 the whole is 12 cells; the field takes the last 9.5 and starts at
  // 2.5.
  const size_t title_bytes = layout.title->size() - layout.title->starts_with('+');
  const math::Point origin = Origin(layout);
  const math::Size whole{Cells(layout.width + static_cast<int32_t>(title_bytes / 2)), Cells(std::abs(layout.rows))};
  const math::Size field{Cells(layout.width - 0.5), whole.height};

  GameMenuPlan plan;
  plan.columns = {Window(origin + math::Point{whole.width - field.width, 0}, field, layout.flags | prompt)};
  plan.titles = {Window(origin, whole, decoration | prompt)};
  plan.background = Window(origin, whole, decoration);
  return plan;
}

}  // namespace

double GameMenuCellWidth() { return unscaled_cell_width * ScreenScale; }

int32_t GameMenuRowHeight() { return truncate(unscaled_row_height * ScreenScale); }

GameMenuPlan PlanGameMenu(const GameMenuLayout& layout) {
  // This must be tested first, as rows below 1 make a prompt only where there is a title. A prompt
  // has one field, whatever `columns` says.
  if (!layout.title && ColumnCount(layout) == 1) return PlanLoneColumn(layout);
  return layout.title && layout.rows < 1 ? PlanPrompt(layout) : PlanColumns(layout);
}

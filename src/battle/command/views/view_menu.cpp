/*
 * Gives the command views their common look and sound: menus with one font and cursor sound, rows
 * with fixed flags, and conversion between virtual units and pixels. A view makes a menu, fills
 * its columns with rows from here and then has the columns fitted, since fitting measures the
 * labels already present.
 */
#include "battle/command/views/view_menu.h"

#include <algorithm>
#include <cmath>

#include "base/screen/screen.h"
#include "battle/grid/grid.h"
#include "battle/hud/comment_viewer.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "device/sound/cache/playback.h"
#include "gamedata/text/text_table.h"
#include "menu/menu2/font.h"
#include "menu/menu2/widget/widgets.h"

namespace velmo::battle::phase::manual::views {
namespace {

constexpr uint32_t greyed_colour = 0xFF707078;
/// Between a column's widest label and the next column.
constexpr float column_gap = 12;

}  // namespace

std::string text(int32_t number) { return std::string(get_bt_text_entry(number)); }

// The menu comes back without columns or position. The views wrap `on_decide` in `while_active`,
// so a menu that outlives its view's active time does nothing.
std::shared_ptr<menu2::CMenu2> make_menu(menu2::DecideCallback on_decide) {
  auto menu = menu2::CMenu2::Create(std::move(on_decide));
  menu->SetFont(menu2::MakeFont(MessageFontHeight, FontFamily::Gothic));
  menu->Options().wrapV = true;
  menu->onCursorMove = [](menu2::CMenu2&, menu2::GridT) { sound::play("se004"); };
  menu2::GetWidgets().Raise(*menu);
  return menu;
}

// Rounded to whole units: a width of 1366 at scale 1.5 is 910.67 and becomes 911.
math::Vector2 screen_size() {
  return {static_cast<float>(std::nearbyint(ScreenWidth / ScreenScale)),
          static_cast<float>(std::nearbyint(ScreenHeight / ScreenScale))};
}

math::Vector2 to_menu_point(math::Vector2 virtual_point) {
  const auto scale = static_cast<float>(ScreenScale);
  // Scale first, then offset: with scale 1.5 and the virtual screen starting at pixel 40, x = 100
  // becomes 190.
  return {static_cast<float>(VirtualScreenRect.left) + virtual_point.x * scale,
          static_cast<float>(VirtualScreenRect.top) + virtual_point.y * scale};
}

void fit_columns(menu2::CMenu2& menu, int32_t rows) {
  const Ref<D3DFont>& font = menu.GetFont();
  // Labels cannot be measured without a font, so the menu keeps its size.
  if (!font) return;
  float widest = 0;
  for (const menu2::Column& column : menu.Columns()) {
    // Headers and rows beyond the visible `rows` count too, so scrolling brings up no label wider
    // than its cell.
    widest = std::max(widest, menu2::MeasureLabel(*font, column.header.label).x);
    for (const menu2::CMenu2Item& item : column.rows)
      widest = std::max(widest, menu2::MeasureLabel(*font, item.label).x);
  }
  // One width serves all columns: a widest label of 100.4 gives 113, and two columns make a menu
  // of 226 + 6 = 232.
  const float cell = std::ceil(widest + column_gap);
  menu.SetCellSize({cell, menu2::automatic});
  // The room after the last column keeps its right-aligned labels off the frame.
  menu.SetSize({cell * static_cast<float>(menu.Columns().size()) + column_gap / 2, menu2::automatic});
  menu.AutoSize(rows);
}

// `value` is what a decide handler reads back from the row, such as an index or an id; a greyed
// row keeps its value and its balloon.
menu2::CMenu2Item choice_row(std::string_view label, intptr_t value, bool enabled, std::string_view balloon) {
  if (enabled) return menu2::CMenu2Item(label, value, balloon);
  return {menu2::cell_flag::unselectable, label, greyed_colour, value, balloon};
}

menu2::CMenu2Item text_row(std::string_view label) {
  using namespace menu2::cell_flag;
  return {unselectable | hide_cursor | no_click | no_decide, label, argb::white, 0};
}

void play_confirm() { sound::play("se001"); }
void play_cancel() { sound::play("se002"); }
void play_refusal() { sound::play("se003"); }

std::shared_ptr<void> quiet_comments(system_t& system) {
  // Null without a comment viewer, which a caller can hold like any other handle.
  return system.comment_viewer ? system.comment_viewer->hide() : nullptr;
}

std::shared_ptr<unit::unit_t> unit_at(system_t& system, grid::grid_i cell) {
  // A cursor may lie outside the grid, and no unit is looked for there.
  if (!grid::is_inside(cell)) return nullptr;
  return system.units->find_if([&](const std::shared_ptr<unit::unit_t>& unit) {
    return unit->out == unit::out_state::in_battle && unit->get_cell() == cell;
  });
}

}  // namespace velmo::battle::phase::manual::views

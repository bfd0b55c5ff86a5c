#include "battle/command/views/view_menu.h"

#include "battle/grid/grid.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "device/sound/cache/playback.h"
#include "gamedata/text/text_table.h"
#include "menu/menu2/widget/widgets.h"

namespace velmo::battle::phase::manual::views {
namespace {

constexpr uint32_t greyed_colour = 0xFF707078;

}  // namespace

std::string text(int32_t number) { return std::string(get_bt_text_entry(number)); }

std::shared_ptr<menu2::CMenu2> make_menu(menu2::DecideCallback on_decide) {
  auto menu = menu2::CMenu2::Create(std::move(on_decide));
  menu->Options().wrapV = true;
  menu->onCursorMove = [](menu2::CMenu2&, menu2::GridT) { sound::play("se004"); };
  menu2::GetWidgets().Raise(*menu);
  return menu;
}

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

std::shared_ptr<unit::unit_t> unit_at(system_t& system, grid::grid_i cell) {
  if (!grid::is_inside(cell)) return nullptr;
  return system.units->find_if([&](const std::shared_ptr<unit::unit_t>& unit) {
    return unit->out == unit::out_state::in_battle && unit->get_cell() == cell;
  });
}

}  // namespace velmo::battle::phase::manual::views

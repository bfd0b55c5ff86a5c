#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gamedata/grid/cell.h"
#include "menu/menu2/grid/menu2.h"

namespace velmo::battle {
class system_t;
}
namespace velmo::battle::unit {
class unit_t;
}

/// What the views share: their menus, labels and sounds.
namespace velmo::battle::phase::manual::views {

// The labels of the views among the battle texts' labels.
namespace label {
inline constexpr int32_t call_whom = 200;
inline constexpr int32_t miasma = 201;
inline constexpr int32_t money = 202;
inline constexpr int32_t on_field = 203;
inline constexpr int32_t too_dear = 204;
inline constexpr int32_t dismiss_whom = 205;
inline constexpr int32_t use_which = 208;
inline constexpr int32_t carries_nothing = 209;
inline constexpr int32_t skills = 210;
inline constexpr int32_t skill_cost = 211;
inline constexpr int32_t no_skills = 212;
inline constexpr int32_t no_room = 213;
inline constexpr int32_t nobody_to_call = 214;
}  // namespace label

/// How many rows the choosers of items and of units to call show at once, and the detail view its skills.
inline constexpr int32_t chooser_rows = 8;
inline constexpr int32_t skill_list_rows = 10;

/// The label, or a format filled with the values.
std::string text(int32_t number);

/// A grid menu raised over every other widget, centred unless placed. Whoever holds it keeps it open.
std::shared_ptr<menu2::CMenu2> make_menu(menu2::DecideCallback on_decide);

/// The virtual screen's size, as the panels count it.
math::Vector2 screen_size();
/// A panel is drawn this much wider and higher than its size.
inline constexpr float panel_frame = 2;

/// A point of the virtual screen, as the menus count: in pixels of the back buffer.
math::Vector2 to_menu_point(math::Vector2 virtual_point);

/// A row that can be chosen, or one shown greyed that the cursor passes over.
menu2::CMenu2Item choice_row(std::string_view label, intptr_t value, bool enabled, std::string_view balloon = {});
/// Gives each column the width of its widest label and the menu the sum of them, since a grid menu's columns share
/// its width evenly.
void fit_columns(menu2::CMenu2& menu, int32_t rows);

/// A row that only says something.
menu2::CMenu2Item text_row(std::string_view label);

void play_confirm();
void play_cancel();
void play_refusal();

/// While it lives, no comment of the battle shows: a menu that covers the map holds it.
[[nodiscard]] std::shared_ptr<void> quiet_comments(system_t& system);

/// The unit in the battle that stands on the cell, or null. Immobile objects count too: they can be looked at.
std::shared_ptr<unit::unit_t> unit_at(system_t& system, grid::grid_i cell);

}  // namespace velmo::battle::phase::manual::views

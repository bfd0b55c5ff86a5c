#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/window/menu_window.h"
#include "platform/math/rect.h"

/// Where a menu lies on the virtual screen, in cells of one full-width character by one row.
struct GameMenuLayout {
  /// Heads the first column, and is centred when it starts with "+". An empty one still takes its row.
  std::optional<std::string> title{};
  int32_t x = -1;  ///< Negative to centre it.
  int32_t y = -1;
  int32_t width = -1;   ///< Of one column. A lone untitled column fits its items when this or `rows` is negative.
  int32_t rows = -1;    ///< Below 1, a titled menu is a prompt: the title, and beside it a field of that many lines.
  uint32_t flags = 0;   ///< `menu_flag` bits for the columns.
  int32_t columns = 1;  ///< Negative for that many pages.
  float font_scale = 1;
  float offset_x = 0;  ///< Both in row heights.
  float offset_y = 0;
};

/// A layout in pixels: the windows to create, in this order.
struct GameMenuPlan {
  std::vector<MenuWindowDesc> columns;
  std::vector<MenuWindowDesc> titles;
  std::optional<MenuWindowDesc> background;
  math::Point up_arrow_shift;
  math::Point down_arrow_shift;
  bool paged = false;
};

/// The size of a cell on the screen. The width is also the height of the font.
double GameMenuCellWidth();
int32_t GameMenuRowHeight();

GameMenuPlan PlanGameMenu(const GameMenuLayout& layout);

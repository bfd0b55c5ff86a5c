/*
 * Times drawing a long menu against a short one, to show whether the cost depends on the number of
 * rows. Both menus exist throughout and start hidden; the draw lambda shows one of them for a
 * single pass over the shared widgets.
 */
#include <string>

#include "base/log/log.h"
#include "benchmark.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/menu2/widget/widgets.h"

namespace {

/// Three columns, scrolled to the middle.
std::shared_ptr<menu2::CMenu2> MakeMenu(int rows) {
  const auto menu = menu2::CMenu2::Create({}, {40, 40}, {360, 240});
  menu->SetColumnCount(3);
  for (int column = 0; column < 3; ++column) {
    menu->SetEditColumn(column);
    // Counting from 10000 gives all labels five digits, so both menus draw texts of the same
    // length.
    for (int row = 0; row < rows; ++row) menu->Items().emplace_back("Item " + std::to_string(10000 + row));
  }
  menu->SetCursor({0, rows / 2});
  menu->drawn = false;
  return menu;
}

bench::Timings DrawLongMenu() {
  const GameFolder folder;
  const QuietLog quiet;
  const HeadlessGraphics graphics({VirtualScreenWidth, VirtualScreenHeight});
  const FontEngine fonts;
  const auto long_menu = MakeMenu(10'000), short_menu = MakeMenu(30);

  // Without a frame, whose cost is the same for both and would hide a difference.
  const auto draw = [](menu2::CMenu2& menu) {
    // DrawAll takes no menu, so this flag picks which one appears. The guard restores it
    // afterwards, and the other menu's turn finds this one hidden.
    const gfx::Scoped drawn(menu.drawn, true);
    menu2::GetWidgets().DrawAll();
    menu2::GetWidgets().NextDrawFrame();
    D3D_Device()->finish();
  };
  return bench::compare([&] { draw(*long_menu); }, [&] { draw(*short_menu); });
}

const bench::Benchmark drawing{"Draw a grid menu of 10,000 rows", "one of 30 rows", 1.5, DrawLongMenu};

}  // namespace

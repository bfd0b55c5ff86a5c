/*
 * Shows a large grid menu over a plain backdrop and raises a small modal menu from its decide
 * handler. The test follows the cursor, the balloon that appears after a rest, and the masking of
 * the table while the question is open. The backdrop has one known colour, so the blend seen
 * through the half-transparent question can be checked.
 */
#include <fmt/format.h>

#include "app/support/game_test.h"
#include "base/process/process.h"
#include "device/graphics/application.h"
#include "device/support/pictures.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/menu2/widget/widgets.h"
#include "platform/host/host.h"

namespace menu2 {
namespace {

constexpr uint32_t dusk = 0xFF6A4A78;

struct Backdrop : CProcess {
  Backdrop() : CProcess("Backdrop") {}

  int Draw() override {
    D3D_Device()->clear({.color = dusk});
    return 1;
  }
};

/// Five columns of thirty rows with both kinds of header, too many for the frame in either direction.
std::shared_ptr<CMenu2> MakeTable() {
  const auto table = CMenu2::Create({}, {230, 110}, {560, 312});
  const char* const goods[] = {"Herbs", "Ore", "Timber", "Cloth", "Gems"};
  table->SetColumnCount(std::size(goods));
  for (size_t index = 0; index < std::size(goods); ++index) {
    Column column{.header = {cell_flag::align_right, goods[index], 0xFFFFD880, 0}};
    for (int day = 1; day <= 30; ++day) {
      // Days count from 1 and rows from 0, so row 15 is day 16. For Timber, at index 2, its price
      // is 16 * 37 * 4 = 2368, which modulo 900 gives "568 G".
      column.rows.emplace_back(cell_flag::align_right, fmt::format("{} G", day * 37 * (index + 2) % 900), day,
                               fmt::format("{} on day {}/at the harbour market", goods[index], day));
    }
    table->SetColumn(column, index);
  }
  // From here on Items() means the column of row headers, so the day labels go there and not into
  // a column of goods.
  table->SetEditColumn(header_index);
  for (int day = 1; day <= 30; ++day) table->Items().emplace_back(0, fmt::format("Day {}", day), 0xFF90D0FF, 0);
  table->SetHeaderSize({80, automatic});
  table->SetCellSize({160, automatic});
  return table;
}

TEST_F(GameTest, AGridMenuShowsItsBalloonAndIsMaskedByAModalMenu) {
  Play("wait 2");
  StartProcess<Backdrop>();
  const auto table = MakeTable();
  std::shared_ptr<CMenu2> question;
  std::string answer;
  table->onDecide = [&](CMenu2&, bool, std::optional<GridT>, bool) {
    question = CMenu2::Create([&](CMenu2& menu, bool, std::optional<GridT>, bool) {
      // The label is copied before the reset, which gives up the test's hold on the menu it is
      // read from.
      answer = menu.CurrentItem()->label;
      question.reset();
    });
    for (const char* label : {"Buy at this price", "Sell all", "Haggle", "Leave"})
      question->Items().emplace_back(label);
    // "Sell all" cannot be selected, so a single Down goes from the first item past it to
    // "Haggle", the answer expected at the end.
    question->GetItem({0, 1})->flags = cell_flag::unselectable;
    question->FrameAppearance()->SetOpacity(0.6f);
    GetWidgets().Raise(*question);
  };

  Play("wait 60");
  EXPECT_EQ(platform::host().input().pointer(), (math::Point{462, 146})) << "the pointer glides to the cursor";
  Play("key PageDown\nkey Right\nkey Right\nkey Right\nkey Left\nkey Down\nkey Down\nkey Down");
  // Three Rights and one Left end in column 2. The three Downs add to the page step and end in row
  // 15.
  EXPECT_EQ(table->GetCursor(), (GridT{2, 15}));
  // Right after a move there is no balloon yet; it takes the frames waited for below to appear.
  EXPECT_FALSE(GetWidgets().Balloon());
  SaveShot(game.picture(), "grid");
  Play("wait 40");
  ASSERT_TRUE(GetWidgets().Balloon());
  EXPECT_EQ(GetWidgets().Balloon()->GetText(), "Timber on day 16/at the harbour market");
  SaveShot(game.picture(), "grid-balloon");

  Play("key Return\nwait 60\nkey Down\nwait 2");
  ASSERT_TRUE(question);
  // Beside the labels lie 60% of the frame's teal over the backdrop, with nothing of the table between them.
  EXPECT_TRUE(RegionIs(game.picture(), {500, 314, 570, 334}, 0xFF364155, 14));
  SaveShot(game.picture(), "grid-modal");
  Play("key Return");
  EXPECT_EQ(answer, "Haggle");
  // The Down and Return went to the question alone, so the table's cursor has not moved.
  EXPECT_EQ(table->GetCursor(), (GridT{2, 15}));
}

}  // namespace
}  // namespace menu2

/*
 * Drives a grid menu with simulated keys, wheel and pointer and checks its cursor, scrolling,
 * decisions and drawing. The fixture opens one menu whose callback turns each decision into a
 * short text, and the tests fill it, run frames and compare. Cells are 24 pixels high unless a
 * test changes the font or size, so most expected positions can be worked out from the inside area
 * given below.
 */
#include <fmt/format.h>

#include "base/settings/options.h"
#include "device/cursor/cursor_glide.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/support/widget_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace menu2 {

// Test failures print cells through this. It is found by the namespace of its argument, so it has
// to stand beside GridT and outside the unnamed namespace.
void PrintTo(const GridT& cell, std::ostream* out) { *out << cell.col << ',' << cell.row; }

namespace {

/// The menu's inside is (100, 100) to (300, 220): five rows of 24. Its bars are 16 thick, and its arrows 14.
class GridMenu : public WidgetTest {
 protected:
  // Items() refers to the column chosen by SetEditColumn, so the choice must come before the rows
  // are added. Rows are appended, labelled "column:row", with the row as value.
  static void Fill(CMenu2& target, int columns, int rows) {
    target.SetColumnCount(columns);
    for (int column = 0; column < columns; ++column) {
      target.SetEditColumn(column);
      for (int row = 0; row < rows; ++row) target.Items().emplace_back(fmt::format("{}:{}", column, row), row, "Tip");
    }
  }

  void Open(int columns, int rows) {
    Fill(*menu, columns, rows);
    // A zero leaves the size to the menu: a single column takes the full width of 200, and the row
    // height comes from the font.
    menu->SetCellSize({columns == 1 ? 0.0f : 100.0f, 0});
    player.run(2);
  }

  std::vector<int> RowsAfter(std::initializer_list<const char*> keys) {
    std::vector<int> rows;
    for (const char* key : keys) {
      player.tap(key);
      // Refresh brings the cursor up to date before it is read, so a row reflects the key just
      // tapped.
      rows.push_back(menu->Refresh().row);
    }
    return rows;
  }

  void Button(math::Point point, bool down) {
    MoveTo(point);
    player.button(mouse_button::left, down);
    player.run();
  }

  // Declared before the menu, whose callback writes to it: members are destroyed in reverse order,
  // so the menu goes first.
  std::vector<std::string> decisions;
  std::shared_ptr<CMenu2> menu = CMenu2::Create(
      [this](CMenu2&, bool decided, std::optional<GridT> cell, bool by_pointer) {
        // For example "yes 2 click" is a decision on row 2 by pointer, and -1 stands for no cell.
        decisions.push_back(
            fmt::format("{} {}{}", decided ? "yes" : "no", cell ? cell->row : -1, by_pointer ? " click" : ""));
      },
      {100, 100}, {200, 120});
};

TEST_F(GridMenu, AutomaticSizesFitOneLabelAndCentre) {
  menu = CMenu2::Create();
  Fill(*menu, 2, 12);
  // The long heading must not widen the columns. They stay at 40, as the four characters of "0:11"
  // need.
  menu->SetColumn({CMenu2Item("Heading!"), {}}, 1);
  menu->SetEditColumn(header_index);
  menu->Items().emplace_back("No");
  menu->AutoSize(4);
  EXPECT_EQ(menu->GetSize(), (math::Vector2{80 + 20, 24 + 4 * 24}));
  // Centred on the screen: (1024 - 100) / 2 = 462 and (576 - 120) / 2 = 228. Cell (1, 2) then
  // starts after the header column of 20 and one column of 40, at 522, and below three rows of 24,
  // at 300.
  EXPECT_EQ(menu->GetPosition(), (math::Vector2{462, 228}));
  EXPECT_EQ(menu->CellRect({1, 2}), (math::RectF{522, 300, 562, 324}));
  // Four rows fit, numbers 0 to 3, so row 4 has no visible part.
  EXPECT_FALSE(menu->CellRectClipped({0, 4}));
}

TEST_F(GridMenu, RowsOfAFontWithoutHeightAreOnePixelHigh) {
  // A font without height would give rows of zero, by which no position could be divided. At one
  // pixel each, y 110 is row 10, and row 60 after scrolling by 50.
  menu->SetFont(MakeRef<D3DFont>());
  Open(2, 200);
  EXPECT_EQ(menu->CellRect({1, 3}), (math::RectF{200, 103, 300, 104}));
  EXPECT_EQ(menu->HitTest({150, 110}), (Hit{.part = Hit::Part::Cell, .cell = {0, 10}}));
  menu->SetScrollTarget({0, 50});
  EXPECT_EQ(menu->GetScrollTarget(), (math::Vector2{0, 50}));
  EXPECT_EQ(menu->HitTest({150, 110}), (Hit{.part = Hit::Part::Cell, .cell = {0, 60}}));
}

TEST_F(GridMenu, ScrollingClampsAndSnapsToRows) {
  Open(1, 30);
  // 30 rows of 24 are 720 high, and 120 are in view, which leaves 600 to scroll. The one column
  // fits, so x stays 0.
  menu->SetScrollTarget({50, 9999});
  EXPECT_EQ(menu->GetScrollTarget(), (math::Vector2{0, 600}));
  // 40 snaps to 48, the nearest row edge, which puts row 2 on top. With rows of 35 the offset of
  // 48 snaps again, to row 1.
  menu->SetScrollTarget({0, 40});
  EXPECT_EQ(menu->CellRect({0, 2}).top, 100);
  menu->SetCellSize({0, 35});
  EXPECT_EQ(menu->CellRect({0, 1}).top, 100);

  menu->SetCursor({0, 99});
  // The rows shrink behind the menu's back, so cursor and scroll position must be brought into
  // range when next asked for.
  menu->Items().resize(2);
  EXPECT_EQ(menu->CurrentItem()->label, "0:1");
  EXPECT_EQ(menu->GetScrollTarget(), math::Vector2{});
  menu->Clear();
  EXPECT_EQ(menu->CurrentItem(), nullptr);
}

TEST_F(GridMenu, KeysPassOverUnselectableRowsAndPageAList) {
  Open(1, 30);
  for (const int row : {0, 2, 29}) menu->GetItem({0, row})->flags = cell_flag::unselectable;
  // The cursor starts on row 1 as row 0 is barred, and Up finds nothing above. In a single column
  // Left and Right move by a page of five, as the page keys do.
  EXPECT_THAT(RowsAfter({"Up", "Down", "Right", "PageDown", "Left"}), ElementsAre(1, 3, 8, 13, 8));
  EXPECT_EQ(menu->GetScrollTarget().y, 120);
  // The pointer follows the cursor. Row 8 is fourth in view, so its middle is 100 + 3 × 24 + 12 =
  // 184.
  EXPECT_EQ(Pointer(), (math::Point{292, 184}));
  EXPECT_THAT(RowsAfter({"End", "Down", "Home"}), ElementsAre(28, 28, 1));

  // The barred last row is replaced by its nearest selectable neighbour, and the call still
  // succeeds. It fails once no row is left.
  EXPECT_TRUE(menu->SetCursor({0, 29}));
  EXPECT_EQ(menu->GetCursor().row, 28);
  std::for_each(menu->ItemsBegin(), menu->ItemsEnd(), [](CMenu2Item& item) { item.flags = cell_flag::unselectable; });
  EXPECT_FALSE(menu->SetCursor({0, 5}));
}

TEST_F(GridMenu, OnlyAFreshPressOrARestedWheelWraps) {
  Open(3, 4);
  menu->Options().wrapV = true;
  EXPECT_THAT(RowsAfter({"Up", "Down"}), ElementsAre(3, 0));
  player.tap("Left");
  // Long enough to repeat past the last row, where a held key has to stop although vertical
  // wrapping is on.
  Hold("Down", 60);
  EXPECT_EQ(menu->GetCursor(), (GridT{0, 3}));
  menu->Options().wrapH = true;
  player.tap("Left");
  player.tap("Up");

  std::vector<int> rows;
  // The pause follows its notch. The second notch comes 2 frames after the first and stays on row
  // 3; the third comes after 30 and wraps to 0.
  for (const int pause : {2, 30, 2}) {
    player.wheel(-1);
    player.run(pause);
    rows.push_back(menu->GetCursor().row);
  }
  EXPECT_THAT(rows, ElementsAre(3, 3, 0));
  EXPECT_EQ(menu->GetCursor().col, 2);
}

TEST_F(GridMenu, DecidesAndCancels) {
  Open(1, 4);
  menu->GetItem({0, 2})->flags = cell_flag::no_decide;
  menu->GetItem({0, 3})->flags = cell_flag::unselectable;
  Hold("Return", 40);
  // These hit row 1, the undecidable row 2, the barred row 3 and the space below the rows. Rows 2
  // and 3 report nothing, while the empty space reports a decision without a cell.
  for (const int y : {130, 155, 180, 210}) player.click({150, y});
  player.click({900, 500}, mouse_button::right);
  // Return was held for 40 frames but appears once: repeats do not decide. The exchange also
  // empties the list for the next part.
  EXPECT_THAT(std::exchange(decisions, {}), ElementsAre("yes 0", "yes 1 click", "yes -1 click", "no -1 click"));

  Button({150, 110}, true);
  Button({150, 130}, false);
  EXPECT_THAT(decisions, IsEmpty()) << "released on another cell";

  menu->GetItem({0, 1})->flags = cell_flag::no_click;
  // This click decides nothing but still moves the cursor to row 1, which the cancel below
  // reports.
  player.click({150, 130});
  menu->Options().cancelAnywhere = false;
  menu->onInput = [](CMenu2&, Input_ID action, bool, bool) { return action == Input_Home ? Input_Cancel : Input_None; };
  player.tap("Home");
  EXPECT_THAT(decisions, ElementsAre("no 1"));
}

TEST_F(GridMenu, ArrowsTracksAndThumbsScroll) {
  Open(5, 30);
  // The arrow steps one row. The click on the vertical track then pages five rows, to 6, and the
  // one on the horizontal track two columns of 100.
  player.click({200, 235});
  EXPECT_EQ(menu->GetCursor(), (GridT{0, 1}));
  player.click({317, 210});
  player.click({280, 237});
  EXPECT_EQ(menu->GetCursor(), (GridT{2, 6}));
  EXPECT_EQ(menu->GetScrollTarget(), (math::Vector2{200, 120}));

  // The thumb travels 104 × 5/6 pixels for 25 rows, so 26 pixels are 7.5 rows.
  Button({317, 130}, true);
  // 27 pixels down from the grip scroll 27 × 600 / 86.7 = 187, from 120 to 307. A drag does not
  // snap to rows, and the cursor moves along to stay in view.
  MoveTo({400, 157});
  EXPECT_EQ(menu->GetCursor(), (GridT{2, 14}));
  EXPECT_NEAR(menu->GetScrollTarget().y, 307, 0.5);
  // Too far to the side of the bar, the drag is given up, and both the cursor and the scroll
  // position return to where it began.
  Button({420, 157}, false);
  EXPECT_EQ(menu->GetCursor(), (GridT{2, 6}));
  EXPECT_EQ(menu->GetScrollTarget().y, 120);

  Button({210, 237}, true);
  Button({0, 240}, false);
  EXPECT_EQ(menu->GetScrollTarget(), (math::Vector2{0, 120}));
  EXPECT_THAT(decisions, IsEmpty());
}

TEST_F(GridMenu, AScaledThumbKeepsPaceWithThePointer) {
  menu->FrameAppearance()->SetScale(2);
  Open(1, 30);
  // It travels 88 × 5/6 pixels for 600.
  Button({333, 120}, true);
  // 22 pixels are 22 × 600 / 73.3 = 180. Measured on the unscaled bar, the thumb would lag behind
  // or run ahead.
  MoveTo({333, 142});
  EXPECT_NEAR(menu->GetScrollTarget().y, 180, 0.5);
}

TEST_F(GridMenu, TabAndThePointerMoveTheFocusWithinAGroup) {
  Open(1, 3);
  const auto second = CMenu2::Create({}, {400, 100}, {100, 48}), third = CMenu2::Create({}, {600, 100}, {100, 48});
  // A plain widget in the same group, which moving the focus must pass over in both directions.
  const auto marker = std::make_shared<CWidget>();
  Fill(*second, 1, 2);
  third->BringToFront();
  player.run(2);

  player.tap("Tab");
  EXPECT_EQ(widgets.Front(), menu.get());
  EXPECT_EQ(Pointer(), (math::Point{292, 112}));
  EXPECT_EQ(widgets.FocusPrevious(), third.get());
  MoveTo({450, 130});
  EXPECT_EQ(second->GetDrawState(), DrawState::Focused);
  EXPECT_EQ(second->GetCursor().row, 1);
}

TEST_F(GridMenu, ANewMenuLeadsThePointerToItsCursorIfThePlayerLikes) {
  // This global outlives the menu, so it is cleared first to show that opening the menu sets it.
  CursorTarget = no_cursor_target;
  Open(1, 3);
  EXPECT_EQ(std::exchange(CursorTarget, no_cursor_target), (math::Point{292, 112}));

  const gfx::Scoped off(CursorAutoMove, 0);
  // With the option off the request must be dropped, not kept until the option is on again.
  menu->RequestPointerWarp();
  player.run(3);
  EXPECT_EQ(CursorTarget, no_cursor_target);
  EXPECT_EQ(menu->warpRequest, WarpRequest::None);
}

TEST_F(GridMenu, TheRowsThatTheGlideCrossesDoNotTakeTheCursor) {
  CursorTarget = no_cursor_target;
  MoveTo({292, 210});  // Where the last row will be.
  // The old frame function is copied into the new one, which calls it and then moves the glide on
  // by the same step. A reference would make the function call itself.
  player.frame = [frame = player.frame](double step) {
    frame(step);
    GlideCursor(step);
  };
  Open(1, 5);
  ASSERT_TRUE(IsCursorGliding());
  // The limit of 120 frames ends the loop should the glide not arrive; the check of the position
  // below would then fail.
  for (int frames = 0; frames < 120 && IsCursorGliding(); ++frames) {
    player.run();
    ASSERT_EQ(menu->Refresh().row, 0) << "with the pointer at " << Pointer().y;
  }
  EXPECT_EQ(Pointer(), (math::Point{292, 112}));
  MoveTo({292, 160});
  EXPECT_EQ(menu->Refresh().row, 2) << "the player's own move still does";
}

TEST_F(GridMenu, AnyCallbackMayLetGoOfTheMenu) {
  // Releases the fixture's own handle while the menu is still inside its callback, so the menu has
  // to stay alive until that call has returned.
  const auto drop = [this](auto&&...) { menu.reset(); };
  const std::function<void()> setups[] = {
      [&] { menu->onDecide = drop; },  [&] { menu->onCursorMove = drop; }, [&] { menu->onScroll = drop; },
      [&] { menu->onAdvance = drop; }, [&] { menu->drawItem = drop; },     [&] { menu->onActivate = drop; },
  };
  const auto below = std::move(menu);
  for (const auto& setup : setups) {
    menu = CMenu2::Create({}, {100, 100}, {200, 120});
    const std::weak_ptr<CMenu2> watched = menu;
    Fill(*menu, 1, 30);
    widgets.Raise(*menu);
    // The captured child is destroyed together with this menu, so one widget's end happens within
    // another's.
    menu->onDestroy = [child = CMenu2::Create()](CMenu2&) {};
    menu->BringToFront();
    player.run(2);
    // Installed after the first frames, so the callback is first called by the keys, the raise or
    // the frames that follow.
    setup();
    for (const char* key : {"End", "Return"}) player.tap(key);
    // Takes activity away from the menu, which is what calls onActivate.
    widgets.Raise(*below);
    player.run();
    // An expired pointer shows that neither the widget list nor an unfinished call still holds the
    // menu.
    EXPECT_TRUE(watched.expired());
  }
}

TEST_F(GridMenu, DrawsOnlyTheCellsInViewEachInItsClip) {
  menu->SetSize({150, 72});
  Open(5, 30);
  // Gives column 2 a heading while putting back its present rows.
  menu->SetColumn({CMenu2Item("H"), menu->Columns()[2].rows}, 2);
  menu->SetEditColumn(header_index);
  for (int row = 0; row < 30; ++row) menu->Items().emplace_back(fmt::format("r{}", row));
  menu->SetHeaderSize({30, 24});
  // Puts column 1 and row 10 first in view. The cells have 120 by 48 pixels beside the headers, so
  // column 1 fits and column 2 shows 20 of its 100 pixels.
  menu->SetScrollTarget({100, 240});

  std::string drawn;
  std::vector<math::Rect> clips;
  std::vector<SClipRectSet> sets;
  menu->drawItem = [&](const CMenu2&, const CMenu2Item::SDrawParam& p) {
    drawn += fmt::format("{}({},{})@{},{} ", p.item->label, p.cell.col, p.cell.row, p.x, p.y);
    // Only a change is noted, so the three entries stand for the body, the row headers and the
    // column headers. In p.cell, which counts from the first cell in view, -1 marks a header.
    if (clips.empty() || clips.back() != D3D_State().scissor.rect) clips.push_back(D3D_State().scissor.rect);
    if (sets.empty() || sets.back() != p.clip->Clips()) sets.push_back(p.clip->Clips());
    // Leaves a changed clip behind on purpose. The next cell must get its own clip again, or the
    // rectangles noted above would differ.
    p.clip->SetClip({});
  };
  player.run();
  EXPECT_EQ(drawn,
            "1:10(0,0)@130,124 1:11(0,1)@130,148 2:10(1,0)@230,124 2:11(1,1)@230,148 "
            "r10(-1,0)@100,124 r11(-1,1)@100,148 (0,-1)@130,100 H(1,-1)@230,100 ");
  EXPECT_THAT(clips, ElementsAre(math::Rect{130, 124, 250, 172}, math::Rect{100, 124, 130, 172},
                                 math::Rect{130, 100, 250, 124}));
  // A cell may also draw across the screen in its rows, or down it in its columns.
  ASSERT_EQ(sets.size(), 3u);
  const math::Rect screen{0, 0, ScreenWidth, ScreenHeight};
  EXPECT_THAT(sets[0].rects, ElementsAre(math::Rect{130, 124, 250, 172}, math::Rect{0, 124, screen.right, 172},
                                         math::Rect{130, 0, 250, screen.bottom}, screen));
  EXPECT_EQ(sets[2].rects[1], (math::Rect{0, 100, screen.right, 124}));

  menu->onPreDraw = [](const CMenu2&) { return false; };
  player.run();
  EXPECT_EQ(DrawnBounds(CaptureScreen()), math::Rect{});
}

TEST_F(GridMenu, LabelsAreAlignedAndDimWhenInactive) {
  menu->Options().showFrame = menu->Options().showCursor = false;
  // One row as high as the inside, so the label can move in both directions. "MM" takes 20 by 20
  // of the 200 by 120 area: right and bottom are 180 and 100 away, and the centre half of that.
  menu->SetCellSize({0, 120});
  menu->Items().emplace_back(cell_flag::align_top, "MM", 0xFFFF0000, 0);
  player.run();
  const math::Rect top_left = DrawnBounds(CaptureScreen());

  const std::pair<uint32_t, math::Point> cases[] = {{0, {0, 50}},
                                                    {cell_flag::align_centre, {90, 50}},
                                                    {cell_flag::align_right | cell_flag::align_bottom, {180, 100}}};
  for (const auto& [flags, shift] : cases) {
    menu->FrontItem()->flags = flags;
    // The item is edited in place, so its revision is raised along with the flags.
    ++menu->FrontItem()->revision;
    player.run();
    EXPECT_EQ(DrawnBounds(CaptureScreen()), top_left.moved_by(shift)) << flags;
  }

  // A widget in a higher group makes the menu inactive, and the label's red falls from 0xFF to
  // about half.
  CWidget marker;
  widgets.Raise(marker);
  player.run();
  EXPECT_TRUE(RegionHas(CaptureScreen(), {280, 200, 300, 220}, 0xFF7F0000, 12));
}

}  // namespace
}  // namespace menu2

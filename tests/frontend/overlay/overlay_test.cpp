/*
 * Tests how overlays take over input and drawing from what lies beneath them, and give both back
 * once the last one has closed. Menu windows are checked by the events they hear, widgets by
 * whether they were drawn in the next frame. A widget belongs to the overlay that was newest when
 * the widget was made, so the order of pushes and constructions in these tests matters.
 */
#include "base/screen/screen.h"
#include "frontend/overlay/front_menu.h"
#include "frontend/overlay/overlay_stack.h"
#include "menu/support/menu_window_test.h"
#include "menu/support/widget_test.h"
#include "menu/window/window_list.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class CPlainOverlay final : public COverlayMenu {
 public:
  CPlainOverlay() : COverlayMenu(OverlayKind::MessageBox) {}
  void OnClose(int) override {}
};

class Overlays : public MenuWindowTest {
 protected:
  // Overlays are global, so they are closed here, before the base fixture's destructor runs.
  ~Overlays() override { CloseOverlayMenus(0); }
};

TEST_F(Overlays, AChoiceBeneathHearsNothingUntilTheLastOverlayHasClosed) {
  CMenuWindow& choice =
      *CreateMenuWindow({{100, 100}, {200, 120}, 24, 0, [this](CMenuWindow&, const MenuEvent& e) { return Hear(e); }});
  AddRows(choice, 3);
  choice.Activate();
  player.run();
  // Drops what the set-up itself reported, so that the list shows only what arrives under the
  // overlays.
  heard.clear();

  const auto menu = std::make_shared<CPlainOverlay>(), box = std::make_shared<CPlainOverlay>();
  PushOverlayMenu(menu);
  PushOverlayMenu(box);
  player.move({150, 150});
  player.run();
  player.tap("Down");
  player.tap("Return");
  player.click({150, 150});
  // One overlay is still open after this, so the next Return must go unheard as well.
  CloseOverlayMenu(*box);
  player.tap("Return");
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_EQ(ActiveMenuWindow, nullptr);

  CloseOverlayMenu(*menu);
  EXPECT_EQ(ActiveMenuWindow, &choice);
  // Events that came with the reactivation do not count; the Return alone is checked.
  heard.clear();
  player.tap("Return");
  EXPECT_THAT(heard, ElementsAre(Pair(MenuCode::Confirm, choice.current)));
}

/// Counts the frames in which it was drawn.
class CCountedWidget final : public menu2::CWidget {
 public:
  int draws = 0;

 protected:
  void Draw() override { ++draws; }
};

class OverlayWidgets : public WidgetTest {
 protected:
  ~OverlayWidgets() override { CloseOverlayMenus(0); }

  /// Whether each was drawn in the next frame.
  std::vector<bool> DrawnNext(std::initializer_list<CCountedWidget*> counted) {
    // The counts start again from 0, so that draws in earlier frames cannot pass for the next one.
    for (CCountedWidget* widget : counted) widget->draws = 0;
    player.run();
    std::vector<bool> drawn;
    for (CCountedWidget* widget : counted) drawn.push_back(widget->draws > 0);
    return drawn;
  }
};

TEST_F(OverlayWidgets, OnlyTheNewestOverlayAndWhatItMadeAreDrawn) {
  // Made before any overlay, this widget belongs to the floor beneath them all and shows again
  // only after both have closed.
  const auto story = std::make_shared<CCountedWidget>();
  const auto menu = std::make_shared<CPlainOverlay>(), box = std::make_shared<CPlainOverlay>();
  PushOverlayMenu(menu);
  const auto in_menu = std::make_shared<CCountedWidget>();
  PushOverlayMenu(box);
  const auto in_box = std::make_shared<CCountedWidget>();
  EXPECT_THAT(DrawnNext({story.get(), in_menu.get(), in_box.get()}), ElementsAre(false, false, true));

  CloseOverlayMenu(*box);
  EXPECT_THAT(DrawnNext({story.get(), in_menu.get()}), ElementsAre(false, true));
  CloseOverlayMenu(*menu);
  EXPECT_THAT(DrawnNext({story.get()}), ElementsAre(true));
}

TEST_F(OverlayWidgets, AnOverlayClosedFromBelowLeavesTheFloorToTheOneAbove) {
  const auto story = std::make_shared<CCountedWidget>();
  const auto menu = std::make_shared<CPlainOverlay>(), box = std::make_shared<CPlainOverlay>();
  PushOverlayMenu(menu);
  PushOverlayMenu(box);
  const auto in_box = std::make_shared<CCountedWidget>();
  // Closing the lower overlay first must not bring the story back while the box is still open.
  CloseOverlayMenu(*menu);
  EXPECT_THAT(DrawnNext({story.get(), in_box.get()}), ElementsAre(false, true));
  CloseOverlayMenu(*box);
  EXPECT_THAT(DrawnNext({story.get()}), ElementsAre(true));
}

TEST_F(Overlays, TheirTextGrowsWithTheScreen) {
  // The height is 20 at 1024x576 and grows by the smaller of the two ratios: 1280x1024 is 1.25
  // times as wide but 1.78 times as high, and gives 25.
  const struct {
    math::Size screen;
    int32_t height;
  } cases[] = {{{1024, 576}, 20}, {{1536, 864}, 30}, {{1280, 1024}, 25}};
  for (const auto& c : cases) {
    SetScreenSize(c.screen);
    const auto menu = MakeFrontMenu({});
    ASSERT_TRUE(menu->GetFont());
    EXPECT_EQ(menu->GetFont()->GetHeight(), c.height) << c.screen.width;
  }
  // The screen size is global, so later tests get the virtual size back.
  SetScreenSize({VirtualScreenWidth, VirtualScreenHeight});
}

}  // namespace

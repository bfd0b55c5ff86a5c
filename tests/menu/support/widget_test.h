#pragma once

#include "menu/menu2/widget/widgets.h"
#include "menu/support/menu_window_test.h"

/// The same plain art and player, with frames that advance and draw the widgets as the frame step does.
class WidgetTest : public MenuWindowTest {
 protected:
  WidgetTest() {
    WritePicture("bmp\\frame5.png", platform::Image({32, 16}, argb::white));
    player.frame = [this](double step) {
      widgets.Advance(step);
      CBalloon::ClearDrawnMarks();
      ClearScreen();
      widgets.DrawAll();
      widgets.NextDrawFrame();
    };
    player.run();
  }

  ~WidgetTest() override { widgets.CancelBalloon(); }

  math::Point Pointer() { return player.host.input().pointer(); }

  void MoveTo(math::Point point) {
    player.move(point);
    player.run();
  }

  menu2::CWidgets& widgets = menu2::GetWidgets();
};

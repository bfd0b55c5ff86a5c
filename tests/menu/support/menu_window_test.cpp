/*
 * Paints the plain-coloured art, loads the window frames from it and drives windows and balloons
 * one step at a time. Tests script the player, run frames and read what `Hear` noted. The pictures
 * must be written before the frames load.
 */
#include "menu/support/menu_window_test.h"

#include <algorithm>
#include <string>

#include "base/files/resource_path.h"
#include "menu/balloon/balloon.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_drawing.h"
#include "menu/window/window_input.h"
#include "menu/window/window_list.h"

MenuWindowTest::MenuWindowTest() {
  WritePicture("bmp\\frame0.png", platform::Image({16, 16}, background_colour));
  for (const char* name : {"bmp\\frame1.png", "bmp\\frame2.png", "bmp\\frame3.png"}) {
    WritePicture(name, platform::Image({16, 16}, frame_colour));
  }
  WritePicture("bmp\\frame4.png", platform::Image({32, 32}, argb::white));
  WritePicture("bmp\\balloon.png", platform::Image({64, 64}, balloon_colour));
  LoadMenuWindowFrames(GetResourcePath(ResourceKey::Picture, "frame.png"));

  // A key held 24 frames acts three times: at the press, after 0.24 s and 0.1 s later.
  player.state().clock.delay = 0.24;  // 15 frames.
  player.state().clock.interval = 0.1;
  player.message = MenuWindowMessageHook;
  // Balloon marks are cleared before the windows draw, and balloons are drawn last so that they
  // lie on top.
  player.frame = [](double step) {
    UpdateMenuWindows(step);
    CBalloon::ClearDrawnMarks();
    ClearScreen();
    DrawMenuWindows();
    CBalloon::DrawAll();
  };
}

MenuWindowTest::~MenuWindowTest() {
  ClearMenuWindowList();
  CloseAllGameMenusAndInfo();
  MenuWindowDefaultFrames = {};
}

void MenuWindowTest::AddRows(CMenuWindow& window, int count, std::initializer_list<int> disabled) {
  for (int row = 0; row < count; ++row) {
    const uint32_t flags = std::ranges::count(disabled, row) ? item_flag::disabled : 0;
    window.AddItem({.flags = flags, .text = "Row " + std::to_string(row), .value = row});
  }
}

// Returns false so that the window still handles the event itself.
bool MenuWindowTest::Hear(const MenuEvent& event) {
  const bool routine = event.code == MenuCode::PointerOver || event.code == MenuCode::PointerOverScrollPart ||
                       (event.code >= MenuCode::BeforeDraw && event.code <= MenuCode::Overlay);
  if (!routine) heard.emplace_back(event.code, event.value);
  return false;
}

// The last run lets the windows see the release.
void MenuWindowTest::Hold(std::string_view key, int frames) {
  player.down(key);
  player.run(frames);
  player.up(key);
  player.run();
}

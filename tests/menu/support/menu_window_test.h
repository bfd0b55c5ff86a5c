#pragma once

#include <gmock/gmock.h>

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "device/support/scripted_input.h"
#include "menu/window/menu_window.h"

/// Menu windows and balloons with a player at the controls. The art is plain colours: borders of 8, scroll parts of 16
/// and balloon tiles of 16. Each of the player's frames updates and draws them as the frame step does.
class MenuWindowTest : public GraphicsTest {
 protected:
  static constexpr uint32_t background_colour = 0xFF204000;
  static constexpr uint32_t frame_colour = 0xFFC08000;
  static constexpr uint32_t balloon_colour = 0xFFF0E0C0;

  using Heard = std::pair<MenuCode, int32_t>;

  MenuWindowTest();
  ~MenuWindowTest() override;

  /// Adds rows whose values count from 0.
  static void AddRows(CMenuWindow& window, int count, std::initializer_list<int> disabled = {});

  /// Notes all but the events of drawing, of the pointer's position and of each frame.
  bool Hear(const MenuEvent& event);

  void Hold(std::string_view key, int frames);

  FontEngine fonts;
  ScriptedInput player;
  std::vector<Heard> heard;
};

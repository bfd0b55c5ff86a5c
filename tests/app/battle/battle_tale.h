#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/settings/registry.h"

/// What the battle tales of these tests print when their battle is over, before its result.
inline constexpr std::string_view battle_ended = "The battle ended: ";

/// The size of the window in which the test's game will play. The software renderer pays for every pixel.
inline void UseWindowOf(int width, int height) {
  WriteRegistryDword(width, main_section, "ScreenWidth");
  WriteRegistryDword(height, main_section, "ScreenHeight");
}

/// A tale that plays the stage's battle once, prints how it ended, and then waits.
inline std::string OneBattleTale(int stage) {
  return fmt::format(
      "function labels.top() btl_initialize_({}, false, false) btl_run_() "
      "repeat idle() until btl_result_() ~= -2 print('{}' .. btl_result_()) "
      "while true do idle() end end",
      stage, battle_ended);
}

#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "script/state/system_flags.h"

/// What keeps the script from going on, and the reader from hurrying it. The script process counts these down.
struct SceneWaitSet {
  bool page_waiting = false;   ///< From the start of a page until it is dismissed or its time runs out.
  uint32_t wait_time = 0;      ///< Milliseconds.
  double strict_deadline = 0;  ///< A time of `GetAppTime`; 0 for none.
  double page_auto_time = 0;   ///< Seconds for which the script asked the last page to stay.
  double input_lock = 0;       ///< Seconds for which no input advances the page.
  double wheel_hold = 0;       ///< Seconds for which the wheel does not.

  std::optional<std::string> sound;  ///< The name of a sound whose end also ends the timed waits.
  int32_t hide_lock = 0;             ///< While it is positive, the reader cannot hide the window.
  uint32_t elapsed = 0;              ///< Milliseconds for which the scene has run.
};

inline SceneWaitSet SceneWaits;

/// How many things the script waits for, such as a choice among links and the animations of the chosen one.
inline int32_t SceneHoldCount = 0;

inline void ReleaseSceneHold() { SceneHoldCount = std::max(SceneHoldCount - 1, 0); }

inline void EndTimedWaits() {
  SceneWaits.wait_time = 0;
  SceneWaits.strict_deadline = 0;
  CutStrictWaitShort();
}

/// Dismisses the page that waits, as the reader does.
void EndPage();

/// For the player who wants no voice to outlast its page.
void StopVoicesIfSkipped();

/// Counts the waits down by one frame, and answers whether the script may take a step.
[[nodiscard]] bool StepSceneWaits(double step);

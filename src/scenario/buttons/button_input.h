#pragma once

#include <optional>

#include "platform/math/rect.h"
#include "scenario/buttons/window_buttons.h"

// The pointer on the bar of window buttons.

struct HitTestOptions {
  bool force_pointer = false;  ///< The pointer counts even while it is hidden.
  bool ignore_enabled = false;
};

/// The button under the pointer, or `None`. It lights up, and the buttons of running modes stay down.
WindowButton HitTestButtons(std::optional<math::Point> pointer, HitTestOptions options = {});
void HitTestButtonsAtCursor();

/// One frame's keys, pad and clicks. Answers whether the input is consumed afterwards.
[[nodiscard]] bool ButtonBarInput(std::optional<math::Point> pointer, double step, bool consumed);

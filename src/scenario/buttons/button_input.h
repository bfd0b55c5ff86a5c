#pragma once

#include <optional>

#include "platform/math/rect.h"

// The pointer, the keys and the pad on the bar of window buttons.

/// Lights the button under the pointer, and shows which mode runs.
void HitTestButtonsAtCursor();

/// One frame's input. Answers whether it is consumed afterwards.
[[nodiscard]] bool ButtonBarInput(std::optional<math::Point> pointer, double step, bool consumed);

/// Leads a pointer that rests on a button to a place beside the bar. False when it is on none.
bool WarpPointerOffBar(math::Point pointer);

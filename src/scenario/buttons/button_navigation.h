#pragma once

#include <optional>

#include "platform/math/rect.h"

// The keys and the pad work the window buttons by leading the pointer from one to the next.

/// One frame's keys. Answers whether they were meant for the bar.
[[nodiscard]] bool NavigateButtonBar(std::optional<math::Point> pointer, double step);

/// Leads a pointer that rests on a button to a place beside the bar. False when it is on none.
bool WarpPointerOffBar(math::Point pointer);

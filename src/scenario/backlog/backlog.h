#pragma once

#include <optional>

#include "platform/math/rect.h"

// The backlog as the scene sees it. `CMessageWindow` opens and closes it.

/// A story scene has the screen to itself and takes input, allows the backlog, and has something in it.
bool CanOpenBacklog();

/// One frame's input, which may open or close the backlog. Answers whether the input is consumed afterwards.
[[nodiscard]] bool BacklogInput(std::optional<math::Point> pointer, double step, bool consumed);

/// Draws it over what is on the screen, if it is open or fading out.
void DrawBacklog();

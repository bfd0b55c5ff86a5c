#pragma once

#include <optional>

#include "platform/math/rect.h"
#include "scenario/buttons/window_buttons.h"

class ISprite;

// The bar of window buttons. Each is a copy of the lower window's frame sprite that plays "SKIP_ENABLE", "AUTO_OVER",
// "LOG_DOWN", "SAVE_DISABLE" and so on. The frame's artist decides where they lie.

/// Replaces the buttons, measures them and puts the bar in its place. The frame has its scale and filter already.
void CreateWindowButtons(const ISprite& frame);
void DestroyWindowButtons();

/// Draws them as the lower window fades.
void DrawWindowButtons();

/// Greys out the buttons that cannot be used now, and brings back those that can.
void UpdateMessageWindowState();

/// With the setting "MsgBtnAutoHide", the bar slides off the screen while the pointer is away from it.
void AnimateButtonBar(std::optional<math::Point> pointer, double step);

/// Puts it out of view at once with that setting, and in place without.
void ResetButtonBarSlide();

/// It has slid in far enough for its buttons to react.
bool IsButtonBarInPlace();

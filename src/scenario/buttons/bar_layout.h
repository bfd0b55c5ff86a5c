#pragma once

#include "platform/math/rect.h"

// What follows from where the window buttons lie. All is in pixels of the back buffer.

/// The edge of the screen to which the bar belongs, and behind which it hides.
enum class BarEdge { Left = -2, Right = -1, None = 0, Top = 1, Bottom = 2 };

/// Around all buttons; empty when none shows.
math::Rect GetButtonBarRect();

BarEdge GetButtonBarEdge();

/// Where the pointer calls a hidden bar back.
math::Rect GetButtonHotZone();

/// How far the bar lies from its place when it has slid in by `progress`, from 0 to 1.
math::Point ButtonBarSlideOffset(double progress);

/// Moves a point out of a button, towards the middle of the screen.
math::Point PointBesideButton(math::Point point, const math::Rect& button);

/// From the bar to a pointer that has been led off it.
int PointerClearance();

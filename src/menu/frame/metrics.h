#pragma once

#include <cstdint>

#include "platform/math/rect.h"

/// The file "mainFrame.dat": how the frame images are cut, and where the scroll parts sit. All is in pixels.
struct MenuFrameMetrics {
  struct Insets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
  };

  int32_t borderWidth = 0;   ///< Of the side edges and the corners. 0 takes it from the images.
  int32_t borderHeight = 0;  ///< Of the top and bottom edges and the corners. 0 takes it from the images.
  Insets backgroundInset;    ///< How far the background starts inside the frame's outer edge.

  math::Point scrollBarOffset;   ///< From the list's top right corner.
  math::Point upArrowOffset;     ///< From the middle of its top edge.
  math::Point downArrowOffset;   ///< From the middle of its bottom edge.
  math::Point leftArrowOffset;   ///< From the middle of its left edge.
  math::Point rightArrowOffset;  ///< From the middle of its right edge.
};
static_assert(sizeof(MenuFrameMetrics) == 64);

/// The copy of the menu windows, read on first use. It is all zero, without a word in the log, if the file is unusable.
const MenuFrameMetrics& GetMenuWindowMetrics();

/// Forgets that copy.
void ResetMenuWindowMetrics();

namespace menu2 {

/// All zero if the file is unusable, which is logged.
MenuFrameMetrics LoadFrameMetrics();

/// The copy of the widgets, read on first use.
const MenuFrameMetrics& GetFrameMetrics();

/// Forgets that copy.
void ResetFrameMetrics();

}  // namespace menu2

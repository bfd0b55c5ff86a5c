#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/rect.h"

/// The row of icons above a paged menu, with an arrow at either end.
struct PageTabs {
  struct Tab {
    math::Rect rect;
    int32_t icon = 0;  ///< A cell of the image "frame6".
  };

  /// Centred above a menu whose frame holds `area`. Loads the images, unless another menu has.
  static PageTabs Above(const math::Rect& area, int32_t page_count);
  static void ReleaseImages();

  /// A single page needs none.
  bool IsShown() const { return pages.size() >= 2; }
  std::optional<int32_t> PageAt(math::Point point) const;

  /// `time`, in seconds, makes the arrows bob.
  void DrawTabs(int32_t current_page, double time) const;

  std::vector<Tab> pages;
  math::Rect left_arrow;
  math::Rect right_arrow;
};

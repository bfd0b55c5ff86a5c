/*
 * Builds the root view for drawers, and picks a texture filter by whether a view still falls on
 * whole pixels.
 */
#include "world/drawer/screen_view.h"

#include <cmath>

#include "base/screen/screen.h"

namespace velmo::graphic {

view_t screen_view() {
  // Whole-number division: a width of 641 gives 320 and not 320.5, which `is_pixel_exact` would
  // refuse.
  const int32_t x = VirtualScreenRect.left + VirtualScreenRect.width() / 2;
  const int32_t y = VirtualScreenRect.top + VirtualScreenRect.height() / 2;
  return {.x = static_cast<double>(x), .y = static_cast<double>(y), .sx = ScreenScale, .sy = ScreenScale};
}

bool is_pixel_exact(const view_t& view) {
  return ScreenScale == 1 && view.sx == 1 && view.sy == 1 && view.x == std::floor(view.x) &&
         view.y == std::floor(view.y);
}

gfx::Filter texture_filter(const view_t& view) {
  return is_pixel_exact(view) ? gfx::Filter::Point : gfx::Filter::Linear;
}

}  // namespace velmo::graphic

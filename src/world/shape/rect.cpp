/*
 * Turns a drawer's rectangle into screen pixels by way of two opposite corners, and puts its edges
 * back in order where a mirrored view has swapped them.
 */
#include "world/shape/rect.h"

#include <algorithm>
#include <cmath>

#include "world/drawer/screen_view.h"

namespace velmo::shape {

math::RectF to_screen(const math::RectF& local, const graphic::view_t& view, round_t round) {
  const bool rounds = round == round_t::always || (round == round_t::when_pixel_exact && graphic::is_pixel_exact(view));
  // Halves go up, below zero as well: 2.5 becomes 3 and -2.5 becomes -2.
  const auto snap = [rounds](float coordinate) { return rounds ? std::floor(coordinate + 0.5f) : coordinate; };
  const math::Vector2 first = view.transform({local.left, local.top});
  const math::Vector2 last = view.transform({local.right, local.bottom});
  return {snap(first.x), snap(first.y), snap(last.x), snap(last.y)};
}

math::RectF bounding_box(const math::RectF& rect) {
  return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
          std::max(rect.top, rect.bottom)};
}

}  // namespace velmo::shape

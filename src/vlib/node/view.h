#pragma once

#include <cstdint>

#include "platform/math/vector.h"

namespace velmo::graphic {

/// Where and how strongly something is drawn in 2D: its points are scaled, then moved by (x, y). The default changes
/// nothing.
struct view_t {
  double x = 0;
  double y = 0;
  double sx = 1;
  double sy = 1;
  double alpha = 1;
  double brightness = 1;    ///< Darkens below 1, and does nothing above.
  double third_factor = 1;  ///< Handed down like the other two, for drawers that give it a meaning.
  bool absolute = false;    ///< It replaces its parent's view, so it counts in pixels of the screen.

  /// Whether or not it is absolute.
  bool is_identity() const;

  /// Goes on to `inner`, which is relative to this. Its offset is multiplied by the scales of both.
  void compose(const view_t& inner);

  /// The view of a child with that placement.
  [[nodiscard]] view_t placed(const view_t& placement) const;

  math::Vector2 transform(math::Vector2 point) const {
    return {static_cast<float>(point.x * sx + x), static_cast<float>(point.y * sy + y)};
  }

  /// An ARGB colour under the alpha and the brightness.
  uint32_t tint(uint32_t color) const;

  bool operator==(const view_t&) const = default;
};

}  // namespace velmo::graphic

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "effect/particle/billboard_camera.h"
#include "platform/gfx/vertices.h"
#include "platform/math/vector.h"

/// A ribbon along a path through the world, built on the screen so that it always shows its face. It is drawn with the
/// device's present state.
///
///     ScreenStrip strip(path);
///     for (size_t i = 0; i < path.size(); ++i) strip.Add(i, {...});
///     strip.Flush();
class ScreenStrip {
 public:
  static constexpr size_t max_points = 129;

  /// The ribbon's cross-section at a point.
  struct Rung {
    float half_width;  ///< In world units.
    uint32_t color;
    float u_left, u_right, v;
  };

  /// At most `max_points`.
  explicit ScreenStrip(std::span<const math::Vector3> path);

  /// Extends the ribbon to a point of the path. A point behind the camera cuts it instead, and gives false.
  bool Add(size_t index, const Rung& rung);

  void Flush();

 private:
  std::array<ScreenPoint, max_points> points_;
  size_t point_count_;
  std::array<gfx::ScreenFogVertex, 2 * max_points> vertices_;
  size_t vertex_count_ = 0;
};

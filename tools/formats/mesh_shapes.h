#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gfx/vertices.h"
#include "platform/image/argb.h"
#include "platform/math/matrix.h"
#include "platform/mesh/mesh.h"

/// Simple solids for the mesh writer: `MeshBuilder().add(box({1, 2, 1})).add(sphere(0.5f), on_top, 1).finish()`.
namespace formats {

/// Round shapes stand on the y axis. Their u runs once around it, and their v from the top to the bottom.
struct Shape {
  std::vector<gfx::LitVertex> vertices;
  std::vector<std::array<uint32_t, 3>> triangles;

  /// Adds a flat, convex polygon with vertices of its own. Its corners run clockwise, seen from the front.
  void add_polygon(std::vector<gfx::LitVertex> corners);
};

inline constexpr uint32_t default_segments = 24;

/// Centred on the origin, with the whole texture on each side.
Shape box(math::Vector3 size);
/// Centred on the origin.
Shape sphere(float radius, uint32_t segments = default_segments);
/// The upper half of a sphere, open below.
Shape dome(float radius, uint32_t segments = default_segments);
/// The open surface between a circle at `height` and one on the ground: a flat ring, a cone or a tube.
Shape band(float top_radius, float bottom_radius, float height, uint32_t segments = default_segments);

/// Joins shapes into one mesh. It has vertex colours only when one of them is not white.
class MeshBuilder {
 public:
  MeshBuilder& add(const Shape& shape, const math::Matrix& placement = {}, uint32_t subset = 0,
                   uint32_t color = argb::white);
  mesh::Mesh finish() const;

 private:
  std::vector<gfx::LitVertex> vertices_;
  std::vector<uint32_t> colors_;
  std::vector<mesh::Face> faces_;
};

}  // namespace formats

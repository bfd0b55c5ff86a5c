/*
 * Builds the vertices and triangles of simple solids and joins them into one mesh. Round shapes
 * sweep an outline about the y axis, while the box is put together from flat polygons. Each shape
 * numbers its vertices from zero, and `MeshBuilder` shifts those numbers as it appends the placed
 * shapes. Its vertex and colour lists stay equally long, because `finish` pairs them by index.
 */
#include "formats/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/math/angle.h"
#include "platform/math/plane.h"

namespace formats {
namespace {

using math::Vector2;
using math::Vector3;

/// A point of an outline, where x is the distance from the axis.
struct OutlinePoint {
  Vector2 position;
  Vector2 normal;
};

/// Turns an outline, given from the top down, about the y axis.
Shape lathe(std::span<const OutlinePoint> outline, uint32_t segments) {
  Shape shape;
  for (uint32_t row = 0; row < outline.size(); ++row) {
    for (uint32_t column = 0; column <= segments; ++column) {
      // The remainder gives the last column the very angle of the first, so that rounding can't
      // open the seam.
      const float angle = math::two_pi * (column % segments) / segments;
      const auto turned = [&](Vector2 p) { return Vector3{p.x * std::sin(angle), p.y, -p.x * std::cos(angle)}; };
      const auto here = static_cast<uint32_t>(shape.vertices.size());
      shape.vertices.push_back({turned(outline[row].position), turned(outline[row].normal),
                                static_cast<float>(column) / segments, row / (outline.size() - 1.0f)});
      if (row == 0 || column == 0) continue;
      // With 24 segments a row has 25 vertices. Vertex 30 has 5 above it, which gives the
      // triangles 4, 5, 29 and 5, 30, 29.
      const uint32_t above = here - segments - 1;
      shape.triangles.insert(shape.triangles.end(), {{above - 1, above, here - 1}, {above, here, here - 1}});
    }
  }
  return shape;
}

Shape sphere_from_top(float radius, float arc, uint32_t rows, uint32_t segments) {
  std::vector<OutlinePoint> outline;
  for (uint32_t row = 0; row <= rows; ++row) {
    const Vector2 normal{std::sin(arc * row / rows), std::cos(arc * row / rows)};
    outline.push_back({normal * radius, normal});
  }
  return lathe(outline, segments);
}

}  // namespace

void Shape::add_polygon(std::vector<gfx::LitVertex> corners) {
  const auto first = static_cast<uint32_t>(vertices.size());
  // `at` throws for fewer than three corners, before the shape has changed. The first three
  // corners set the normal for all of them.
  const auto plane = math::Plane::from_points(corners.at(0).position, corners.at(1).position, corners.at(2).position);
  for (gfx::LitVertex& corner : corners) corner.normal = plane.normal();
  vertices.insert(vertices.end(), corners.begin(), corners.end());
  // A fan around the first corner: four corners from vertex 4 on give 4, 5, 6 and 4, 6, 7.
  for (uint32_t k = 2; k < corners.size(); ++k) triangles.push_back({first, first + k - 1, first + k});
}

Shape box(Vector3 size) {
  constexpr Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  constexpr std::pair<Vector3, Vector3> sides[] = {{-z, y}, {x, y}, {z, y}, {-x, y}, {y, z}, {-y, -z}};
  const math::Matrix to_size = math::Matrix::scaling(size / 2);
  Shape shape;
  for (const auto& [out, up] : sides) {
    const auto corner = [&](float u, float v) {
      // u and v run from 0 to 1, and the corner from -1 to 1 before scaling. For the size 1, 2, 1
      // the first corner is -0.5, 1, -0.5. `add_polygon` fills in the empty normal.
      return gfx::LitVertex{transform_normal(out + cross(out, up) * (2 * u - 1) + up * (1 - 2 * v), to_size), {}, u, v};
    };
    shape.add_polygon({corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
  }
  return shape;
}

Shape sphere(float radius, uint32_t segments) {
  // Half as many rows as segments, rounded up, keep the steps alike: 24 segments give 12 rows,
  // both in steps of 15 degrees.
  return sphere_from_top(radius, math::pi, (segments + 1) / 2, segments);
}

Shape dome(float radius, uint32_t segments) {
  return sphere_from_top(radius, math::half_pi, (segments + 3) / 4, segments);
}

Shape band(float top_radius, float bottom_radius, float height, uint32_t segments) {
  // This is at right angles to the slope: radii 0 and 3 with height 4 give 0.8, 0.6.
  const Vector2 normal = normalize(Vector2{height, bottom_radius - top_radius});
  const OutlinePoint outline[] = {{{top_radius, height}, normal}, {{bottom_radius, 0}, normal}};
  return lathe(outline, segments);
}

MeshBuilder& MeshBuilder::add(const Shape& shape, const math::Matrix& placement, uint32_t subset, uint32_t color) {
  const auto first = static_cast<uint32_t>(vertices_.size());
  const math::Matrix for_normals = normal_transform(placement);
  for (const auto& [position, normal, u, v] : shape.vertices) {
    vertices_.push_back({transform_coord(position, placement), normalize(transform_normal(normal, for_normals)), u, v});
  }
  // Only the new places take this colour; those of earlier shapes stay.
  colors_.resize(vertices_.size(), color);
  for (const auto& [a, b, c] : shape.triangles) faces_.push_back({{first + a, first + b, first + c}, subset});
  return *this;
}

mesh::Mesh MeshBuilder::finish() const {
  mesh::Mesh mesh(gfx::VertexBuffer(vertices_), faces_);
  if (std::ranges::all_of(colors_, [](uint32_t color) { return color == argb::white; })) return mesh;
  mesh.add(mesh::Attribute::Diffuse);
  const auto colors = mesh.edit<mesh::Attribute::Diffuse>();
  for (size_t i = 0; i < colors_.size(); ++i) colors[i] = colors_[i];
  return mesh;
}

}  // namespace formats

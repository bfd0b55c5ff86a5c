#include "platform/mesh/normals.h"

#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/mesh/adjacency.h"

namespace mesh {
namespace {

using math::Vector2;
using math::Vector3;
using platform::Result;

/// For each vertex, the sum of the directions that `of_face(a, b, c)` gives for the faces around it, the vertices with
/// the same representative in `points` counting as one.
template <class FaceDirection>
std::vector<Vector3> sum_around_vertices(const Mesh& mesh, std::span<const uint32_t> points, FaceDirection of_face) {
  const auto positions = mesh.read<Attribute::Position>();
  std::vector<Vector3> sums(positions.size());
  for (size_t face = 0; face < mesh.face_count(); ++face) {
    const auto corners = mesh.corners(face);
    const Vector3 direction = normalize(of_face(corners[0], corners[1], corners[2]));
    for (size_t k = 0; k < 3; ++k) {
      const Vector3 forward = positions[corners[(k + 1) % 3]] - positions[corners[k]];
      const Vector3 back = positions[corners[(k + 2) % 3]] - positions[corners[k]];
      sums[points[corners[k]]] += direction * std::atan2(length(cross(forward, back)), dot(forward, back));
    }
  }
  for (size_t vertex = 0; vertex < sums.size(); ++vertex) sums[vertex] = sums[points[vertex]];
  return sums;
}

Vector2 shorter_way(Vector2 step) { return {std::remainder(step.x, 1.0f), std::remainder(step.y, 1.0f)}; }
float area(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

/// Where u grows on a face with two edges, along which the texture coordinates change by two steps.
Vector3 direction_of_u(Vector3 edge1, Vector3 edge2, Vector2 step1, Vector2 step2) {
  // Wrapping would leave nothing of a face that spans the whole texture.
  if (area(shorter_way(step1), shorter_way(step2)) != 0) {
    step1 = shorter_way(step1);
    step2 = shorter_way(step2);
  }
  const float uv_area = area(step1, step2);
  return uv_area == 0 ? Vector3{} : (edge1 * step2.y - edge2 * step1.y) * std::copysign(1.0f, uv_area);
}

/// The point representatives split where the normals or the texture coordinates differ: faces on either side of such
/// an edge or seam map the texture their own ways, and their directions of u may even cancel (a wall whose u runs
/// against that of the floor above it). The texture wraps, so coordinates a whole texture apart are the same.
Vector2 wrapped(Vector2 uv) { return {uv.x - std::floor(uv.x), uv.y - std::floor(uv.y)}; }

std::vector<uint32_t> same_texture_points(const Mesh& mesh, std::span<const uint32_t> adjacency) {
  using Key = std::tuple<uint32_t, std::array<uint32_t, 3>, std::array<uint32_t, 2>>;
  const auto normals = mesh.read<Attribute::Normal>();
  const auto uv = mesh.read<Attribute::TexCoord0>();
  std::vector<uint32_t> points = point_representatives(mesh, adjacency);
  std::map<Key, uint32_t> first;
  for (uint32_t vertex = 0; vertex < points.size(); ++vertex) {
    // Adding zero makes a negative zero positive.
    const Key key{points[vertex], std::bit_cast<std::array<uint32_t, 3>>(normals[vertex] + Vector3{}),
                  std::bit_cast<std::array<uint32_t, 2>>(wrapped(uv[vertex]) + Vector2{})};
    points[vertex] = first.emplace(key, vertex).first->second;
  }
  return points;
}

}  // namespace

Result compute_normals(Mesh& mesh, std::span<const uint32_t> adjacency) {
  if (!mesh.layout().has(Attribute::Normal)) return Result::InvalidCall;
  const auto positions = mesh.read<Attribute::Position>();
  const std::vector<uint32_t> points = point_representatives(mesh, adjacency);
  const auto sums = sum_around_vertices(mesh, points, [&](uint32_t a, uint32_t b, uint32_t c) {
    return cross(positions[b] - positions[a], positions[c] - positions[a]);
  });

  const auto normals = mesh.edit<Attribute::Normal>();
  for (size_t vertex = 0; vertex < sums.size(); ++vertex) normals[vertex] = normalize(sums[vertex]);
  return Result::Ok;
}

Result compute_tangents(Mesh& mesh, std::span<const uint32_t> adjacency) {
  for (const auto needed : {Attribute::Normal, Attribute::TexCoord0, Attribute::Tangent, Attribute::Binormal}) {
    if (!mesh.layout().has(needed)) return Result::InvalidCall;
  }
  const auto positions = mesh.read<Attribute::Position>();
  const auto uv = mesh.read<Attribute::TexCoord0>();
  const std::vector<uint32_t> points = same_texture_points(mesh, adjacency);
  const auto sums = sum_around_vertices(mesh, points, [&](uint32_t a, uint32_t b, uint32_t c) {
    return direction_of_u(positions[b] - positions[a], positions[c] - positions[a], uv[b] - uv[a], uv[c] - uv[a]);
  });

  const auto normals = mesh.read<Attribute::Normal>();
  const auto tangents = mesh.edit<Attribute::Tangent>();
  const auto binormals = mesh.edit<Attribute::Binormal>();
  for (size_t vertex = 0; vertex < sums.size(); ++vertex) {
    binormals[vertex] = normalize(cross(normals[vertex], sums[vertex]));
    tangents[vertex] = normalize(cross(binormals[vertex], normals[vertex]));
  }
  return Result::Ok;
}

}  // namespace mesh

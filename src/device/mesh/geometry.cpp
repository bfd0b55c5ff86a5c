/*
 * Finds where vertices lie, for a whole mesh or for a chosen set of them. `SubsetVertexIndices`
 * gives the list that `IndexedBoundingBox` and `SubsetCenter` take, so it can be computed once and
 * used again.
 */
#include "device/mesh/geometry.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float largest = std::numeric_limits<float>::max();
constexpr math::Box inside_out{{largest, largest, largest}, {-largest, -largest, -largest}};

}  // namespace

math::Box ComputeMeshBoundingBox(const mesh::Mesh& mesh, const std::optional<math::Matrix>& matrix) {
  const auto positions = mesh.read<gfx::Attribute::Position>();
  math::Box box = inside_out;
  for (size_t i = 0; i < positions.size(); ++i)
    box.include(matrix ? transform_coord(positions[i], *matrix) : positions[i]);
  return box;
}

std::vector<uint32_t> SubsetVertexIndices(const D3DMesh& container, uint32_t subset) {
  const mesh::AttributeRange range = container.mesh.subset(subset);
  // Three indices make a face, so first face 2 with a count of 2 covers indices 6 to 11. Widening
  // to `size_t` first keeps the product from wrapping at 32 bits.
  const auto corners = container.mesh.indices().subspan(size_t{3} * range.first_face, size_t{3} * range.face_count);
  std::vector<uint32_t> vertices(corners.begin(), corners.end());
  std::ranges::sort(vertices);
  // `unique` drops only neighbouring repeats, hence the sort. Corners 4, 5, 6, 4, 6, 7 leave 4, 5,
  // 6, 7.
  vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
  return vertices;
}

math::Box IndexedBoundingBox(std::span<const uint32_t> vertices, const mesh::Mesh& mesh) {
  const auto positions = mesh.read<gfx::Attribute::Position>();
  math::Box box = inside_out;
  for (const uint32_t vertex : vertices) box.include(positions[vertex]);
  return box;
}

math::Vector3 SubsetCenter(const D3DMesh& container, std::span<const uint32_t> vertices) {
  return IndexedBoundingBox(vertices, container.mesh).center();
}

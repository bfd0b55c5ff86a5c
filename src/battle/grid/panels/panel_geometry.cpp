/*
 * Supplies the points of a cell's panel and the index list that joins them into triangles. The
 * order in panel_points must match cell_triangles, where 4 is the centre.
 */
#include "battle/grid/panels/panel_geometry.h"

namespace velmo::grid {
namespace {

/// From the cell's first vertex: corners 0 to 3 and the centre, 4.
constexpr std::array<uint16_t, indices_per_cell> cell_triangles = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};

// The last cell of a full batch, number 13106, has its centre at index 13106 * 5 + 4 = 65534,
// which still fits in 16 bits.
std::vector<uint16_t> make_batch_indices() {
  std::vector<uint16_t> indices;
  indices.reserve(cells_per_batch * indices_per_cell);
  for (size_t cell = 0; cell < cells_per_batch; ++cell) {
    for (const uint16_t index : cell_triangles)
      indices.push_back(static_cast<uint16_t>(cell * vertices_per_cell + index));
  }
  return indices;
}

}  // namespace

std::array<math::Vector3, vertices_per_cell> panel_points(const cell_t& cell) {
  return {cell.corner[0], cell.corner[1], cell.corner[2], cell.corner[3], cell.centre};
}

// The full list is built once, on the first call, and each batch takes a prefix of it: two cells
// use the first 24 indices. A count above one batch is cut to a full batch.
std::span<const uint16_t> batch_indices(size_t cells) {
  static const std::vector<uint16_t> indices = make_batch_indices();
  return std::span(indices).first(std::min(cells, cells_per_batch) * indices_per_cell);
}

}  // namespace velmo::grid

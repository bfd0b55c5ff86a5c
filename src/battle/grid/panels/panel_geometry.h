#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "battle/grid/grid.h"
#include "device/graphics/application.h"
#include "platform/gfx/vertex_layout.h"
#include "platform/gfx/vertices.h"

// The geometry of a cell's panel: its four corners and its centre, and four triangles that meet in the centre.
namespace velmo::grid {

inline constexpr size_t vertices_per_cell = 5;
inline constexpr size_t indices_per_cell = 12;
/// Indices have 16 bits, so larger lists of cells are drawn in batches of this many.
inline constexpr size_t cells_per_batch = 0xFFFF / vertices_per_cell;

struct solid_vertex_t {
  math::Vector3 position;
  uint32_t color = 0;

  static constexpr auto layout = gfx::VertexLayout::of(gfx::Attribute::Position, gfx::Attribute::Diffuse);
};

/// The five points of a cell in their order: corners 0 to 3, then the centre.
std::array<math::Vector3, vertices_per_cell> panel_points(const cell_t& cell);

/// Five vertices a cell; `make(point, k)` gives vertex k of the cell at that point.
template <class Vertex, class Make>
std::vector<Vertex> panel_vertices(const std::vector<grid_i>& cells, Make make) {
  std::vector<Vertex> vertices;
  vertices.reserve(cells.size() * vertices_per_cell);
  for (const grid_i c : cells) {
    const cell_t* cell = cell_at(c);
    if (!cell) continue;
    const auto points = panel_points(*cell);
    for (size_t k = 0; k < vertices_per_cell; ++k) vertices.push_back(make(points[k], k));
  }
  return vertices;
}

/// The indices of a whole batch, counted from its first vertex.
std::span<const uint16_t> batch_indices(size_t cells);

/// Draws the triangles of the cells whose vertices these are, a batch at a time, in the current state.
template <class Vertex>
void draw_panels(std::span<const Vertex> vertices) {
  gfx::Device* device = D3D_Device();
  if (!device) return;
  for (size_t first = 0; first < vertices.size(); first += cells_per_batch * vertices_per_cell) {
    const auto batch = vertices.subspan(first, std::min(vertices.size() - first, cells_per_batch * vertices_per_cell));
    device->draw(gfx::Primitive::Triangles, gfx::VertexView(batch), batch_indices(batch.size() / vertices_per_cell));
  }
}

}  // namespace velmo::grid

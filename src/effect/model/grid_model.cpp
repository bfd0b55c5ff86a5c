/*
 * Builds a grid of vertices, bends its rows into circles and recolours them row by row.
 * `CreateGrid` sets the size and the indices, and the shape builders then fill in the positions
 * through `ForEachRow` and `BendRow`. Building a shape gives every vertex `color_`, so gradients
 * have to be applied after it.
 */
#include "effect/model/grid_model.h"

#include <cmath>
#include <limits>

#include "device/graphics/application.h"
#include "effect/track/channels.h"
#include "effect/track/paths.h"
#include "platform/image/argb.h"
#include "platform/math/angle.h"
#include "platform/math/convert.h"

using Row = std::span<gfx::WorldVertex>;

template <class Visit>
void C3DModel::ForEachRow(Visit visit) {
  // Also guards the division below, since a grid with vertices has at least one row of cells.
  if (geometry_.vertices.empty()) return;
  const size_t stride = columns_ + 1;
  for (uint32_t row = 0; row <= rows_; ++row) {
    visit(Row(geometry_.vertices).subspan(row * stride, stride), static_cast<float>(row) / static_cast<float>(rows_));
  }
}

bool C3DModel::CreateGrid(uint32_t columns, uint32_t rows) {
  geometry_ = {};
  // Counts in floating point, so that huge sizes can't wrap around and pass. 254 by 255 cells need
  // 255 * 256 = 65280 vertices and fit; 255 by 255 need 65536 and don't.
  if (columns == 0 || rows == 0 || (columns + 1.0) * (rows + 1.0) > std::numeric_limits<uint16_t>::max()) return false;
  columns_ = columns;
  rows_ = rows;
  geometry_.vertices.resize((columns + 1) * (rows + 1));
  for (uint32_t row = 0; row < rows; ++row) {
    for (uint32_t column = 0; column < columns; ++column) {
      const uint32_t above = row * (columns + 1) + column, below = above + columns + 1;
      // Two triangles a cell. With 3 columns, row 1 and column 2 give `above` = 6 and `below` =
      // 10, so the triangles are 6, 7, 10 and 7, 11, 10.
      for (const uint32_t index : {above, above + 1, below, above + 1, below + 1, below}) {
        geometry_.indices.push_back(static_cast<uint16_t>(index));
      }
    }
  }
  return true;
}

void C3DModel::BendRow(Row row, float v, float radius, float height) const {
  // The last column lies on the first but has u = 1 instead of 0, so the texture closes without
  // running backwards.
  for (uint32_t column = 0; column <= columns_; ++column) {
    const float u = static_cast<float>(column) / static_cast<float>(columns_);
    row[column] = {efEffect::OnCircle(u * math::two_pi - math::half_pi, radius) + efEffect::Up(height), color_, u, v};
  }
}

bool C3DModel::BuildRing(float inner_radius, uint32_t columns, float outer_radius) {
  if (!CreateGrid(columns, 1)) return false;
  // One row of cells means two rows of vertices: v = 0 at the inner radius and height 1, v = 1 at
  // the outer radius and height 0.
  ForEachRow([&](Row row, float v) { BendRow(row, v, inner_radius + (outer_radius - inner_radius) * v, 1 - v); });
  return true;
}

bool C3DModel::BuildSphereBand(float polar0, uint32_t columns, uint32_t rows, float polar1) {
  if (!CreateGrid(columns, rows)) return false;
  ForEachRow([&](Row row, float v) {
    // An angle of 0 gathers the whole row at the top, and a quarter turn puts it on the equator.
    const float polar = polar0 + (polar1 - polar0) * v;
    BendRow(row, v, -std::sin(polar), std::cos(polar));  // Its seam is on the side opposite a ring's.
  });
  return true;
}

void C3DModel::SetColor(uint32_t color) {
  color_ = color;
  for (gfx::WorldVertex& vertex : geometry_.vertices) vertex.color = color;
}

void C3DModel::SetColorGradient(Ease ease, math::Vector4 first_row, math::Vector4 last_row) {
  // Only the first row's colour is kept for the next shape; the gradient itself is not.
  color_ = FromChannels(first_row);
  ForEachRow([&](Row row, float v) {
    const uint32_t color = FromChannels(lerp(first_row, last_row, ease(v)));
    for (gfx::WorldVertex& vertex : row) vertex.color = color;
  });
}

void C3DModel::SetAlpha(int alpha) {
  color_ = argb::with_alpha(color_, math::saturate<uint8_t>(alpha));
  // With equal ends every row gets the same alpha, and the vertices keep their own red, green and
  // blue.
  SetAlphaGradient(alpha, alpha, EaseLinear);
}

void C3DModel::SetAlphaGradient(int first_row, int last_row, Ease ease) {
  ForEachRow([&](Row row, float v) {
    // Limits after interpolating: from 300 to 0 over four rows of cells, the rows get 255, 225,
    // 150, 75 and 0.
    const auto alpha = math::saturate<uint8_t>(first_row + (last_row - first_row) * double{ease(v)});
    for (gfx::WorldVertex& vertex : row) vertex.color = argb::with_alpha(vertex.color, alpha);
  });
}

void C3DModel::Draw() const {
  gfx::Device* const device = D3D_Device();
  // A model that was never built, or whose build failed, has no indices and draws nothing.
  if (!device || geometry_.indices.empty()) return;
  const gfx::Scoped lighting(device->state().lighting, false);
  device->draw(gfx::Primitive::Triangles, geometry_.vertices, geometry_.indices);
}

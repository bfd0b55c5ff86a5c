#pragma once

#include <string>
#include <vector>

#include "battle/grid/grid.h"

/// Lays a grid without a mesh. Each character of `levels` is a cell's ground in quarter levels, '.' for none, and each
/// of `terrain` its type, 'G' ground, 'W' water, 'B' both, 'F' for flyers and '.' none. The first row is row 0.
inline void LayTestGrid(const std::vector<std::string>& levels, const std::vector<std::string>& terrain) {
  using namespace velmo::grid;
  grid_state_t& g = grid_state();
  g = {};
  g.rows = static_cast<int32_t>(levels.size());
  g.columns = static_cast<int32_t>(levels.at(0).size());
  g.ray_top = 100;
  constexpr int plane_count = 10;  // One horizontal plane a quarter level, from 0.
  for (int k = 0; k < plane_count; ++k) g.face_planes.push_back({0, 1, 0, -level_height / 4 * static_cast<float>(k)});
  for (int32_t y = 0; y < g.rows; ++y) {
    for (int32_t x = 0; x < g.columns; ++x) {
      const char level = levels[y][x];
      const int32_t face = level == '.' ? -1 : level - '0';
      cell_t cell{.face = {face, face, face, face}};
      cell.centre = {column_to_world_x(x), level_height / 4 * static_cast<float>(face), row_to_world_z(y)};
      constexpr float corners[quadrant_count][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
      for (int k = 0; k < quadrant_count; ++k) {
        cell.corner[k] = {column_to_world_x(static_cast<float>(x) + corners[k][0]), cell.centre.y,
                          row_to_world_z(static_cast<float>(y) + corners[k][1])};
      }
      g.cells.push_back(cell);
      const char type = terrain[y][x];
      g.terrain_types.push_back(type == 'G'   ? terrain::ground
                                : type == 'W' ? terrain::water
                                : type == 'B' ? terrain::open
                                : type == 'F' ? terrain::flyers_only
                                              : terrain::none);
    }
  }
}

/// A grid of flat ground.
inline void LayOpenGrid(int32_t columns, int32_t rows) {
  LayTestGrid(std::vector<std::string>(rows, std::string(columns, '0')),
              std::vector<std::string>(rows, std::string(columns, 'G')));
}

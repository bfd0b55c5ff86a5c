#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gamedata/grid/cell.h"
#include "platform/math/plane.h"
#include "platform/math/vector.h"

/// The cells of the current battle map: where they lie, how high the ground is under each part of each, and of which
/// terrain. The grid builder fills it when a map loads and `clear_grid` empties it; everything else only reads it, on
/// the main thread. Outside the grid, look-ups give nothing and height queries give the caller's default.
namespace velmo::grid {

inline constexpr float cell_size = 5.0f;     ///< The edge of a cell, in world units.
inline constexpr float level_height = 2.5f;  ///< One terrain level; a quarter of it is the unit of height steps.

/// Terrain types, as the grid file gives them. The movement rules know 1 to 4; any other admits no unit.
namespace terrain {
inline constexpr int32_t none = -1;
inline constexpr int32_t ground = 1;
inline constexpr int32_t water = 2;
inline constexpr int32_t open = 3;         ///< Both ground and water.
inline constexpr int32_t flyers_only = 4;  ///< Only units whose jump is unlimited.
}  // namespace terrain

/// Quadrants of a cell, by the side that they face: 0 towards -y, 1 +x, 2 +y, 3 -x. Corners 0 to 3 lie at (-, -),
/// (+, -), (+, +) and (-, +) in grid units.
inline constexpr int quadrant_count = 4;

struct cell_t {
  /// Of each quadrant, the topmost collision face under its sample point, or -1.
  std::array<int32_t, quadrant_count> face{-1, -1, -1, -1};
  std::array<math::Vector3, quadrant_count> corner;  ///< World positions, 0.05 above the ground.
  math::Vector3 centre;                              ///< Likewise.
};

/// One int32 a cell, indexed like the cells: 0 free, 1 a unit of the mover's side, 2 a unit of another side.
using unit_map_t = std::vector<int32_t>;

struct grid_state_t {
  int32_t columns = 0;  ///< Along world x.
  int32_t rows = 0;     ///< Towards smaller world z.
  float origin_x = 0;   ///< World x of the low-x edge of column 0.
  float origin_z = 0;   ///< World z of the high-z edge of row 0.
  float ray_top = 0;    ///< Where vertical rays start: above the highest point of the walk mesh.
  /// The lowest cell-centre ground, rounded to a quarter level; the mesh's lowest y while the grid is built.
  float base_height = 0;
  std::vector<cell_t> cells;  ///< Row by row: (x, y) is at x + y * columns.
  /// The plane of every face that a cell names, by face number. Heights grow it on demand.
  std::vector<math::Plane> face_planes;
  std::vector<int32_t> terrain_types;  ///< One a cell, indexed like the cells; kept by `clear_grid`.
};

/// The one grid. Only the grid builder and `clear_grid` write it.
grid_state_t& grid_state();

/// Whether the cell lies inside, comparing as unsigned numbers, so that negative and unset coordinates lie outside.
bool is_inside(grid_i c);
/// x + y * columns; only for a cell inside.
inline size_t index_of(grid_i c) {
  return static_cast<size_t>(c.x) + static_cast<size_t>(c.y) * static_cast<size_t>(grid_state().columns);
}
/// The cell at an index below columns * rows.
grid_i cell_of_index(size_t index);

/// Null outside the grid.
const cell_t* cell_at(int32_t x, int32_t y);
inline const cell_t* cell_at(grid_i c) { return cell_at(c.x, c.y); }

/// True unless the cell that holds the position lies inside.
bool is_outside(grid_f p);

const std::vector<int32_t>& terrain_types();
/// The terrain type of a cell, `terrain::none` outside the grid.
int32_t terrain_at(grid_i c);

// Between cells and the world. Unset coordinates give NaN, and NaN gives unset.
float column_to_world_x(int32_t x);
float column_to_world_x(float x);
float row_to_world_z(int32_t y);
float row_to_world_z(float y);
int32_t world_x_to_column(float wx);
int32_t world_z_to_row(float wz);

/// The height of a face's plane straight above or below (wx, wz); `fallback` for face -1 and for a vertical face.
float face_height(int32_t face, float wx, float wz, float fallback);

/// The quadrant that an offset from a cell's centre points into; 0 for no offset.
int quadrant(float dx, float dy);

/// The ground under a position, by the face of its cell's quadrant.
float height_at(grid_f p, float fallback);

/// The centre of a cell on its ground (the quadrant-0 face), with `default_y` where there is none.
math::Vector3 to_world(grid_i c, float default_y);
math::Vector3 to_world_f(grid_f p, float default_y);
/// The ground of the cell that holds the world point, at that point.
math::Vector3 ground_at(float wx, float wz, float default_y);

/// How many quarter levels a lies above b where their sides meet; 0 for one cell, NaN when either is no cell.
float step_between(grid_i a, grid_i b);

struct extent_t {
  float min_x = 0, min_z = 0, max_x = 0, max_z = 0;
};
/// The rectangle spanned by the centres of the first and the last cell.
extent_t grid_extent();

/// Forgets the renderers of panels, releases the walk collision and empties the grid but for its terrain types.
void clear_grid();

}  // namespace velmo::grid

namespace velmo::battle {

/// The centre of a cell, `raise` above its ground; `default_y` without the raise where the cell has no ground.
math::Vector3 cell_to_world_raised(grid::grid_i c, float raise, float default_y);

/// Removes, keeping the order of the rest, every cell that lies outside or that a unit holds, but for the search's
/// start `s`.
void remove_blocked_cells(std::vector<grid::grid_i>& cells, const grid::unit_map_t& occupancy, grid::grid_i s);

}  // namespace velmo::battle

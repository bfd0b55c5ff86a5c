/*
 * Turns cells into world positions and back, and finds ground heights by cutting a vertical line
 * with the plane of a collision face. A height query goes from position to cell, to the face of a
 * quadrant, to that face's cached plane; a missing cell, face or cut ends in the caller's
 * fallback. The look-ups share the one `grid_state`, and `clear_grid` drops the cached planes
 * together with the mesh.
 */
#include "battle/grid/grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "battle/grid/panels/show_panels.h"
#include "field/collision/collision.h"
#include "platform/math/convert.h"

namespace velmo::grid {
namespace {

constexpr float no_height = std::numeric_limits<float>::quiet_NaN();

/// The plane of a face of the walk collision, or of the field's collision without one.
math::Plane plane_of_face(int32_t face) {
  const Collision* mesh = DefaultCollision();
  return math::Plane::from_point_normal(Collision_FaceCentroid(mesh, face), Collision_FaceInfo(mesh, face).normal);
}

// Grows the cache up to the wanted face: with 10 planes held, face 12 adds 10, 11 and 12. The face
// must not be negative, and a later call that grows the vector can invalidate the returned
// reference.
const math::Plane& face_plane(int32_t face) {
  std::vector<math::Plane>& planes = grid_state().face_planes;
  const auto wanted = static_cast<size_t>(face);
  for (size_t next = planes.size(); next <= wanted; ++next) planes.push_back(plane_of_face(static_cast<int32_t>(next)));
  return planes[wanted];
}

/// The face of quadrant 0, or -1 outside.
int32_t centre_face(grid_i c) {
  const cell_t* cell = cell_at(c);
  return cell ? cell->face[0] : -1;
}

/// The ground of a cell near one of its sides, NaN where there is none.
float height_near_side(grid_i c, float ox, float oy) {
  return to_world_f({static_cast<float>(c.x) + ox, static_cast<float>(c.y) + oy}, no_height).y;
}

/// Just short of the side towards a step of `d`. Towards -y the offset is shorter.
float side_offset_x(int64_t d) { return d == 0 ? 0.0f : d > 0 ? 0.4999f : -0.4999f; }
float side_offset_y(int64_t d) { return d == 0 ? 0.0f : d > 0 ? 0.4999f : -0.49f; }

}  // namespace

grid_state_t& grid_state() {
  static grid_state_t state;
  return state;
}

bool is_inside(grid_i c) {
  const grid_state_t& g = grid_state();
  return static_cast<uint32_t>(c.x) < static_cast<uint32_t>(g.columns) &&
         static_cast<uint32_t>(c.y) < static_cast<uint32_t>(g.rows);
}

grid_i cell_of_index(size_t index) {
  // At least one column, so that an empty grid divides by 1 and not by 0. With 5 columns, index 13
  // gives (3, 2).
  const auto columns = static_cast<size_t>(std::max(grid_state().columns, 1));
  return {static_cast<int32_t>(index % columns), static_cast<int32_t>(index / columns)};
}

const cell_t* cell_at(int32_t x, int32_t y) {
  if (!is_inside({x, y})) return nullptr;
  const size_t index = index_of({x, y});
  const std::vector<cell_t>& cells = grid_state().cells;
  return index < cells.size() ? &cells[index] : nullptr;
}

bool is_outside(grid_f p) { return !is_inside(round_to_cell(p)); }

const std::vector<int32_t>& terrain_types() { return grid_state().terrain_types; }

int32_t terrain_at(grid_i c) {
  // The terrain list outlives `clear_grid`, so this test is what makes a cleared grid answer none.
  if (!is_inside(c)) return terrain::none;
  const size_t index = index_of(c);
  return index < terrain_types().size() ? terrain_types()[index] : terrain::none;
}

float column_to_world_x(int32_t x) { return x == grid_i::unset ? no_height : column_to_world_x(static_cast<float>(x)); }
float column_to_world_x(float x) { return (x + 0.5f) * cell_size + grid_state().origin_x; }
float row_to_world_z(int32_t y) { return y == grid_i::unset ? no_height : row_to_world_z(static_cast<float>(y)); }
// Rows run towards smaller z: with origin_z 20, row 2 has its centre at 20 - 2.5 * 5 = 7.5, and
// `world_z_to_row` turns 7.5 back into 2.
float row_to_world_z(float y) { return grid_state().origin_z - (y + 0.5f) * cell_size; }

int32_t world_x_to_column(float wx) { return round_to_cell((wx - grid_state().origin_x) / cell_size - 0.5f); }
int32_t world_z_to_row(float wz) { return round_to_cell(-((wz - grid_state().origin_z) / cell_size) - 0.5f); }

// Only the plane counts, not the edges of the face, so a point beside the face still gets a
// height.
float face_height(int32_t face, float wx, float wz, float fallback) {
  if (face < 0) return fallback;
  const grid_state_t& g = grid_state();
  const auto hit = math::intersect_line(face_plane(face), {wx, g.ray_top, wz}, {wx, g.base_height, wz});
  return hit ? hit->y : fallback;
}

int quadrant(float dx, float dy) {
  if (dx == 0 && dy == 0) return 0;
  const double turns =
      (std::atan2(static_cast<double>(dy), static_cast<double>(dx)) + std::numbers::pi / 2) * 2 / std::numbers::pi;
  const int32_t rounded = math::floor_to_int(turns + 0.5);
  // Directions between -x and -y can come out negative: (-1, -0.1) gives about -0.94, rounds to -1
  // and wraps to 3, the -x side.
  return ((rounded % quadrant_count) + quadrant_count) % quadrant_count;
}

float height_at(grid_f p, float fallback) {
  const grid_i c = round_to_cell(p);
  const cell_t* cell = cell_at(c);
  const int32_t face = cell ? cell->face[quadrant(p.x - static_cast<float>(c.x), p.y - static_cast<float>(c.y))] : -1;
  return face_height(face, column_to_world_x(p.x), row_to_world_z(p.y), fallback);
}

math::Vector3 to_world(grid_i c, float default_y) {
  const float x = column_to_world_x(c.x);
  const float z = row_to_world_z(c.y);
  return {x, face_height(centre_face(c), x, z, default_y), z};
}

math::Vector3 to_world_f(grid_f p, float default_y) {
  return {column_to_world_x(p.x), height_at(p, default_y), row_to_world_z(p.y)};
}

math::Vector3 ground_at(float wx, float wz, float default_y) {
  return {wx, face_height(centre_face({world_x_to_column(wx), world_z_to_row(wz)}), wx, wz, default_y), wz};
}

// Samples each cell just inside the side that faces the other. For a = (3, 2) and b = (2, 2), b is
// read at x + 0.4999 and a at x - 0.4999; a rise of 1.25 between them gives 2. Missing ground in
// either gives NaN.
float step_between(grid_i a, grid_i b) {
  if (a == b) return 0;
  if (!a.is_set() || !b.is_set()) return no_height;
  const int64_t dx = int64_t{a.x} - b.x;
  const int64_t dy = int64_t{a.y} - b.y;
  const float below = height_near_side(b, side_offset_x(dx), side_offset_y(dy));
  const float above = height_near_side(a, side_offset_x(-dx), side_offset_y(-dy));
  return (above - below) / level_height * 4;
}

extent_t grid_extent() {
  const grid_state_t& g = grid_state();
  return {column_to_world_x(0), row_to_world_z(g.rows - 1), column_to_world_x(g.columns - 1), row_to_world_z(0)};
}

void clear_grid() {
  forget_panel_renderers();
  if (WalkCollision) Collision_Release(WalkCollision);
  WalkCollision = nullptr;
  grid_state_t& g = grid_state();
  g.cells.clear();
  // Planes are cached by face number, so any left here would answer for the faces of the next
  // mesh.
  g.face_planes.clear();
  g.columns = g.rows = 0;
  g.origin_x = g.origin_z = g.base_height = g.ray_top = 0;
}

}  // namespace velmo::grid

namespace velmo::battle {

math::Vector3 cell_to_world_raised(grid::grid_i c, float raise, float default_y) {
  // NaN marks missing ground, so a real height that equals `default_y` is not mistaken for it and
  // still gets the raise.
  math::Vector3 p = grid::to_world(c, std::numeric_limits<float>::quiet_NaN());
  p.y = std::isnan(p.y) ? default_y : p.y + raise;
  return p;
}

void remove_blocked_cells(std::vector<grid::grid_i>& cells, const grid::unit_map_t& occupancy, grid::grid_i s) {
  const auto is_free = [&](grid::grid_i c) {
    if (c == s) return true;
    if (!grid::is_inside(c)) return false;
    const size_t index = grid::index_of(c);
    // A cell past the end of the occupancy counts as free, so an empty occupancy removes only
    // cells outside the grid.
    return index >= occupancy.size() || occupancy[index] == 0;
  };
  std::erase_if(cells, [&](grid::grid_i c) { return !is_free(c); });
}

}  // namespace velmo::battle

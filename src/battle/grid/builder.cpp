#include "battle/grid/builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "battle/grid/grid.h"
#include "battle/grid/grid_file.h"
#include "field/collision/collision.h"
#include "field/collision/queries.h"
#include "platform/math/bounds.h"
#include "platform/math/convert.h"
#include "vlib/packed/parse.h"

namespace velmo::grid {
namespace {

using math::Vector3;

constexpr float ray_clearance = 1.0f;    ///< Rays start this far above the mesh.
constexpr float panel_lift = 0.05f;      ///< Panels lie this far above the ground.
constexpr float step_tolerance = 0.25f;  ///< A neighbour that stands higher than this hides a corner.
constexpr float corner_nudge = 0.025f;   ///< How far such a corner moves into its own cell.
constexpr float extent_margin = 0.1f;    ///< Of a cell: a mesh a little short of whole cells still fills them.

constexpr std::array<grid_f, quadrant_count> quadrant_points = {{{0, -0.25f}, {0.25f, 0}, {0, 0.25f}, {-0.25f, 0}}};
constexpr std::array<grid_f, quadrant_count> corner_points = {
    {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

/// A neighbour that touches a corner, the quadrant of it that faces this cell, and the nudge away from it.
struct corner_rule_t {
  float nudge_x, nudge_z;
  int quadrant;
  grid_i offset;
};
constexpr std::array<std::array<corner_rule_t, 2>, quadrant_count> corner_rules = {{
    {{{corner_nudge, 0, 1, {-1, 0}}, {0, -corner_nudge, 2, {0, -1}}}},
    {{{0, -corner_nudge, 2, {0, -1}}, {-corner_nudge, 0, 3, {1, 0}}}},
    {{{-corner_nudge, 0, 3, {1, 0}}, {0, corner_nudge, 0, {0, 1}}}},
    {{{0, corner_nudge, 0, {0, 1}}, {corner_nudge, 0, 1, {-1, 0}}}},
}};

/// Cells along an extent of the mesh, or nothing when it is not finite or too long.
std::optional<int32_t> cells_along(float low, float high) {
  const float cells = (extent_margin * cell_size + std::abs(high - low)) / cell_size;
  if (!std::isfinite(cells) || cells >= static_cast<float>(max_cells_along_side + 1)) return std::nullopt;
  return math::truncate(cells);
}

bool has_usable_extent(const math::Box& box) {
  return std::isfinite(box.min.y) && std::isfinite(box.max.y) && cells_along(box.min.x, box.max.x) &&
         cells_along(box.min.z, box.max.z);
}

void lay_out(grid_state_t& g, const math::Box& box) {
  g.columns = *cells_along(box.min.x, box.max.x);
  g.rows = *cells_along(box.min.z, box.max.z);
  g.origin_x = static_cast<float>(std::nearbyint(box.min.x / cell_size)) * cell_size;
  g.origin_z = static_cast<float>(std::nearbyint(box.max.z / cell_size)) * cell_size;
  g.ray_top = std::max(box.min.y, box.max.y) + ray_clearance;
  g.base_height = std::min(box.min.y, box.max.y);
  g.cells.assign(static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows), cell_t{});
}

/// Casts four rays down through each cell, and answers the highest face number met.
int32_t find_faces(grid_state_t& g, const Collision* mesh) {
  int32_t highest = 0;
  for (int32_t y = 0; y < g.rows; ++y) {
    for (int32_t x = 0; x < g.columns; ++x) {
      cell_t& cell = g.cells[index_of({x, y})];
      for (int k = 0; k < quadrant_count; ++k) {
        const float fx = static_cast<float>(x) + quadrant_points[k].x;
        const float fy = static_cast<float>(y) + quadrant_points[k].y;
        cell.face[k] = Collision_RayPick(mesh, {column_to_world_x(fx), g.ray_top, row_to_world_z(fy)});
        highest = std::max(highest, cell.face[k]);
      }
    }
  }
  return highest;
}

void compute_planes(grid_state_t& g, const Collision* mesh, int32_t highest_face) {
  g.face_planes.resize(static_cast<size_t>(highest_face) + 1);
  for (int32_t face = 0; face <= highest_face; ++face) {
    g.face_planes[static_cast<size_t>(face)] =
        math::Plane::from_point_normal(Collision_FaceCentroid(mesh, face), Collision_FaceInfo(mesh, face).normal);
  }
}

/// A corner on its quadrant's face, moved into the cell where a neighbour's side stands above it.
Vector3 place_corner(const grid_state_t& g, grid_i c, int k) {
  const cell_t& cell = g.cells[index_of(c)];
  float wx = column_to_world_x(static_cast<float>(c.x) + corner_points[k].x);
  float wz = row_to_world_z(static_cast<float>(c.y) + corner_points[k].y);
  float h = face_height(cell.face[k], wx, wz, g.base_height);
  bool nudged = false;
  const float plain_x = wx, plain_z = wz;
  for (const corner_rule_t& rule : corner_rules[k]) {
    const cell_t* neighbour = cell_at(c + rule.offset);
    if (neighbour &&
        face_height(neighbour->face[rule.quadrant], plain_x, plain_z, g.base_height) > h + step_tolerance) {
      wx += rule.nudge_x;
      wz += rule.nudge_z;
      nudged = true;
    }
  }
  if (nudged) h = face_height(cell.face[k], wx, wz, g.base_height);
  return {wx, h + panel_lift, wz};
}

/// Places the corners and centres, and answers the lowest centre's ground.
float place_points(grid_state_t& g) {
  float lowest = std::numeric_limits<float>::infinity();
  for (int32_t y = 0; y < g.rows; ++y) {
    for (int32_t x = 0; x < g.columns; ++x) {
      for (int k = 0; k < quadrant_count; ++k) g.cells[index_of({x, y})].corner[k] = place_corner(g, {x, y}, k);
      cell_t& cell = g.cells[index_of({x, y})];
      const float wx = column_to_world_x(x), wz = row_to_world_z(y);
      const float centre = face_height(cell.face[0], wx, wz, g.base_height);
      lowest = std::min(lowest, centre);
      cell.centre = {wx, centre + panel_lift, wz};
    }
  }
  return g.cells.empty() ? g.base_height : lowest;
}

float round_to_quarter_level(float height) {
  return static_cast<float>(std::nearbyint(height / level_height * 4)) * level_height * 0.25f;
}

/// The worker. It owns the grid file, and writes the grid while the main thread leaves it alone.
void build(const Collision* mesh, const math::Box& box, const std::string& map_name, const platform::Bytes& file) {
  grid_state_t& g = grid_state();
  lay_out(g, box);
  compute_planes(g, mesh, find_faces(g, mesh));
  g.base_height = round_to_quarter_level(place_points(g));
  g.terrain_types = read_terrain_types(deserialize_acp::parse(file), map_name, g.columns, g.rows);
}

/// What a worker leaves when it fails: a grid without cells.
void empty_grid() {
  grid_state_t& g = grid_state();
  g.cells.clear();
  g.face_planes.clear();
  g.terrain_types.clear();
  g.columns = g.rows = 0;
}

int32_t result_code(platform::Result result) { return static_cast<int32_t>(result); }

}  // namespace

grid_build_t::~grid_build_t() {
  if (thread_.joinable()) thread_.join();
}

void grid_build_t::finish() {
  if (thread_.joinable()) thread_.join();
  const bool built = built_.valid() && built_.get();
  if (!built) throw std::runtime_error(collision_load_error);
}

grid_build_t start_grid_build(std::string_view map_name) {
  const platform::Result loaded = Collision_LoadWay(map_name);
  if (platform::failed(loaded)) return {result_code(loaded), {}, {}};
  const math::Box box = Collision_BoundingBox();
  if (!has_usable_extent(box)) return {result_code(platform::Result::InvalidData), {}, {}};

  platform::Bytes file = LoadFile(GetResourcePath(ResourceKey::Data, grid_file_name)).value_or(platform::Bytes());
  std::promise<bool> promise;
  std::future<bool> built = promise.get_future();
  auto work = [mesh = WalkCollision, box, name = std::string(map_name), file = std::move(file),
               promise = std::move(promise)]() mutable {
    try {
      build(mesh, box, name, file);
      promise.set_value(true);
    } catch (...) {
      empty_grid();
      promise.set_value(false);
    }
  };
  try {
    return {result_code(loaded), std::thread(std::move(work)), std::move(built)};
  } catch (const std::system_error&) {
    return {result_code(platform::Result::Fail), {}, {}};
  }
}

}  // namespace velmo::grid

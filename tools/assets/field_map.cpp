/*
 * Builds two meshes from one JSON grid of levels: the model that is drawn and the mesh that is
 * walked on. Both start with ReadTerrain, which refuses bad input, so the later steps index the
 * grid without checks of their own. Both take their walls from SideQuad and FacingOut. The drawn
 * model gives each wall as one polygon with a texture, while the walk mesh cuts walls into single
 * levels and shares vertices by grid position.
 */
#include "assets/field_map.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <tuple>

#include "assets/text.h"
#include "formats/json.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"
#include "platform/math/plane.h"

namespace assets {
namespace {

using formats::Json;
using math::Vector3;

/// The materials of the model, by subset.
enum Material : uint32_t { grass, stone, sand, water, fall, lamp, post, material_count };
// In the order of the enum, which indexes it. The names also make the texture file names in
// MaterialOf.
constexpr std::array<const char*, material_count> material_names = {"grass", "stone", "sand", "water",
                                                                    "fall",  "lamp",  "post"};

/// The four sides of a cell, as the step to the neighbour across it.
struct Side {
  int dx, dz;
  const char* name;
};
// The order is fixed: SideQuad switches on the index into this array, and Terrain::fall_side
// stores it.
constexpr std::array<Side, 4> sides = {{{0, -1, "south"}, {1, 0, "east"}, {0, 1, "north"}, {-1, 0, "west"}}};

// The map as a grid. Row 0 is the front, at z = 0, and `levels` and `pond` have one entry for each
// cell, at row * columns + column.
struct Terrain {
  // The width of a cell and the height of one level, in the units of the model.
  float cell = 5;
  float level = 2.5f;
  int columns = 0;
  int rows = 0;
  std::vector<int> levels;  ///< By row (along z, from the front) and column (along x).
  std::vector<bool> pond;
  float water = 0;  ///< In levels.
  // Stays at -1, -1 without a waterfall, which equals no cell, so that AddWalls finds no falling
  // wall.
  std::array<int, 2> fall_cell{-1, -1};
  int fall_side = -1;
  std::vector<std::array<int, 2>> lamps;  ///< Corners of cells, [x, z] from the front left.

  bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns && row < rows; }
  // Does not check its arguments; ask Inside first for a neighbour that may lie off the map.
  int Level(int column, int row) const { return levels[row * columns + column]; }
  bool Pond(int column, int row) const { return pond[row * columns + column]; }
  /// The highest level among the cells that meet at a corner.
  int CornerLevel(int x, int z) const {
    // Base() + 1 is the lowest level on the map, so it never hides a higher cell. Up to four cells
    // meet at a corner; at corner 0, 0 only the cell 0, 0 is inside and counts.
    int level = Base() + 1;
    for (int row = z - 1; row <= z; ++row) {
      for (int column = x - 1; column <= x; ++column) {
        if (Inside(column, row)) level = std::max(level, Level(column, row));
      }
    }
    return level;
  }
  /// What lies outside: the foot of the outer walls.
  int Base() const { return *std::ranges::min_element(levels) - 1; }
};

// Throws if the key is missing. After the reversal index 0 is the front row, the last one in the
// file.
std::vector<std::string> ReadRows(const Json& json, const char* key) {
  std::vector<std::string> rows = json.at(key).get<std::vector<std::string>>();
  // The file lists the far rows first, as a map is read.
  std::ranges::reverse(rows);
  return rows;
}

// Reads and checks the whole description. Afterwards there is at least one cell, all rows are
// equally long and each level is from 0 to 9.
Terrain ReadTerrain(std::string_view source) {
  const Json json = formats::parse_json(source);
  Terrain terrain;
  terrain.cell = json.value("cell", terrain.cell);
  terrain.level = json.value("level", terrain.level);
  const auto levels = ReadRows(json, "levels");
  // Both lists are reversed, so a pond list with fewer rows than the levels lines up with the
  // front rows.
  const auto pond = json.contains("pond") ? ReadRows(json, "pond") : std::vector<std::string>();
  terrain.rows = static_cast<int>(levels.size());
  terrain.columns = terrain.rows ? static_cast<int>(levels[0].size()) : 0;
  if (terrain.columns == 0) throw std::runtime_error("a map needs cells");
  for (int row = 0; row < terrain.rows; ++row) {
    if (static_cast<int>(levels[row].size()) != terrain.columns) throw std::runtime_error("rows of unequal length");
    for (int column = 0; column < terrain.columns; ++column) {
      const char level = levels[row][column];
      if (level < '0' || level > '9') throw std::runtime_error("a level is a digit");
      terrain.levels.push_back(level - '0');
      // Pond rows may be missing or short; the cells they don't reach are dry.
      terrain.pond.push_back(row < static_cast<int>(pond.size()) && column < static_cast<int>(pond[row].size()) &&
                             pond[row][column] == 'w');
    }
  }
  terrain.water = json.value("water", 0.0f);
  if (json.contains("waterfall")) {
    const Json& fall = json["waterfall"];
    terrain.fall_cell = {fall.at("cell").at(0), fall.at("cell").at(1)};
    const std::string side = fall.at("side");
    // The index of the side, such as 1 for "east". An unknown name gives the index past the end,
    // 4, which the next line refuses.
    terrain.fall_side = static_cast<int>(std::ranges::find(sides, side, &Side::name) - sides.begin());
    if (terrain.fall_side == static_cast<int>(sides.size())) throw std::runtime_error("unknown side \"" + side + '"');
  }
  for (const Json& lamp : json.value("lamps", Json::array())) terrain.lamps.push_back({lamp.at(0), lamp.at(1)});
  return terrain;
}

/// The corners of a cell's side, from left to right as seen from outside, at the foot and at the top.
std::array<Vector3, 4> SideQuad(const Terrain& t, int column, int row, int side, float low, float high) {
  // With cells 5 wide, column 2 reaches from x = 10 to x = 15.
  const float x0 = static_cast<float>(column) * t.cell, z0 = static_cast<float>(row) * t.cell;
  const float x1 = x0 + t.cell, z1 = z0 + t.cell;
  std::array<Vector3, 2> edge;
  switch (side) {
    case 0: edge = {Vector3{x1, 0, z0}, Vector3{x0, 0, z0}}; break;
    case 1: edge = {Vector3{x1, 0, z1}, Vector3{x1, 0, z0}}; break;
    case 2: edge = {Vector3{x0, 0, z1}, Vector3{x1, 0, z1}}; break;
    default: edge = {Vector3{x0, 0, z0}, Vector3{x0, 0, z1}}; break;
  }
  // Up one edge and down the other, so the corners form a ring, as both Polygon and AddQuad need.
  return {Vector3{edge[0].x, low, edge[0].z}, Vector3{edge[0].x, high, edge[0].z}, Vector3{edge[1].x, high, edge[1].z},
          Vector3{edge[1].x, low, edge[1].z}};
}

/// Corners in an order that turns clockwise as seen from the side that `out` points to.
std::array<Vector3, 4> FacingOut(std::array<Vector3, 4> quad, Vector3 out) {
  // Reversing a ring turns it the other way round without crossing its edges. The first three
  // corners must not lie on one line, or there is no normal to compare; callers keep to this by
  // passing a top above the foot.
  if (dot(math::Plane::from_points(quad[0], quad[1], quad[2]).normal(), out) < 0) std::ranges::reverse(quad);
  return quad;
}

/// A flat polygon whose texture repeats once a cell, along `u` and `v`.
formats::Shape Polygon(const std::array<Vector3, 4>& corners, Vector3 u, Vector3 v, float cell) {
  formats::Shape shape;
  std::vector<gfx::LitVertex> vertices;
  // The texture coordinates come from the position in the map, not in the polygon, so the pattern
  // runs on across neighbouring cells. With cells 5 wide, a corner at x = 10 gets 2 and one at x =
  // 15 gets 3.
  for (const Vector3& corner : corners) vertices.push_back({corner, {}, dot(corner, u) / cell, dot(corner, v) / cell});
  shape.add_polygon(std::move(vertices));
  return shape;
}

// A pond cell gets two polygons: sand at its own level and the water's surface above or below
// other cells as `water` says. One surface height serves the whole map.
void AddTops(const Terrain& t, formats::MeshBuilder& builder) {
  for (int row = 0; row < t.rows; ++row) {
    for (int column = 0; column < t.columns; ++column) {
      const float x0 = static_cast<float>(column) * t.cell, z0 = static_cast<float>(row) * t.cell;
      const float h = static_cast<float>(t.Level(column, row)) * t.level;
      // Clockwise as seen from above, so that the top faces up without a call to FacingOut.
      const std::array<Vector3, 4> top = {Vector3{x0, h, z0}, Vector3{x0, h, z0 + t.cell},
                                          Vector3{x0 + t.cell, h, z0 + t.cell}, Vector3{x0 + t.cell, h, z0}};
      builder.add(Polygon(top, {1, 0, 0}, {0, 0, -1}, t.cell), {}, t.Pond(column, row) ? sand : grass);
      if (!t.Pond(column, row)) continue;
      // Water may stand between levels: 0.8 levels of 2.5 each give a height of 2.
      const float surface = t.water * t.level;
      builder.add(Polygon({Vector3{x0, surface, z0}, Vector3{x0, surface, z0 + t.cell},
                           Vector3{x0 + t.cell, surface, z0 + t.cell}, Vector3{x0 + t.cell, surface, z0}},
                          {1, 0, 0}, {0, 0, -1}, t.cell),
                  {}, water);
    }
  }
}

/// Each side of a cell that stands above its neighbour, or at the edge of the map, gets a wall down to it.
void AddWalls(const Terrain& t, formats::MeshBuilder& builder) {
  for (int row = 0; row < t.rows; ++row) {
    for (int column = 0; column < t.columns; ++column) {
      for (int side = 0; side < 4; ++side) {
        const int nc = column + sides[side].dx, nr = row + sides[side].dz;
        // Beyond the edge the ground lies one level under the lowest cell, so even the lowest
        // cells have an outer wall.
        const int below = t.Inside(nc, nr) ? t.Level(nc, nr) : t.Base();
        const int level = t.Level(column, row);
        // Only the higher of two cells makes the wall between them, and equal cells make none, so
        // no wall is made twice.
        if (below >= level) continue;
        const Vector3 out{static_cast<float>(sides[side].dx), 0, static_cast<float>(sides[side].dz)};
        const auto quad = FacingOut(
            SideQuad(t, column, row, side, static_cast<float>(below) * t.level, static_cast<float>(level) * t.level),
            out);
        const bool falls = t.fall_cell == std::array{column, row} && t.fall_side == side;
        // The cross product gives the horizontal direction along the wall, and the second axis
        // points down it. A waterfall's texture repeats once a level instead of once a cell, both
        // ways: on a wall 5 wide with levels of 2.5 it repeats twice across.
        builder.add(Polygon(quad, cross({0, 1, 0}, out), {0, -1, 0}, falls ? t.level : t.cell), {},
                    falls ? fall : stone);
      }
    }
  }
}

/// Lamps stand where cells meet, so that no figure standing on a cell has one inside it.
void AddLamps(const Terrain& t, formats::MeshBuilder& builder) {
  constexpr float post_height = 3, lantern = 0.9f;
  for (const auto& [x, z] : t.lamps) {
    // Lamps name corners, not cells, and there is one more corner than cells in each direction, so
    // x may equal `columns`.
    if (x < 0 || z < 0 || x > t.columns || z > t.rows) throw std::runtime_error("a lamp outside the map");
    // The foot stands on the highest of the cells that meet here, so a terrace doesn't bury the
    // post.
    const Vector3 foot{static_cast<float>(x) * t.cell, static_cast<float>(t.CornerLevel(x, z)) * t.level,
                       static_cast<float>(z) * t.cell};
    // The offsets are for the middles of the boxes. With the foot at a height of 5 the post is
    // centred at 6.5 and the lantern at 8.45, so that it rests on the post.
    builder.add(formats::box({0.3f, post_height, 0.3f}),
                math::Matrix::translation(foot + Vector3{0, post_height / 2, 0}), post);
    builder.add(formats::box({lantern, lantern, lantern}),
                math::Matrix::translation(foot + Vector3{0, post_height + lantern / 2, 0}), lamp);
  }
}

mesh::Material MaterialOf(Material material) {
  const std::string name = material_names[material];
  mesh::Material made{.name = name};
  made.colors.diffuse = {1, 1, 1, material == water ? 0.6f : 1};
  // Copied before the post's own diffuse color is set, so the post keeps a white ambient color.
  // The water's opacity of 0.6 is copied too.
  made.colors.ambient = made.colors.diffuse;
  if (material == lamp) made.colors.emissive = {1, 0.85f, 0.55f, 1};
  if (material == post) made.colors.diffuse = {0.25f, 0.22f, 0.2f, 1};
  // Lamps and posts show a plain color and need no picture.
  if (material != lamp && material != post) made.texture = name + ".png";
  return made;
}

// Wraps the mesh in a single root frame with the given name, with no child frames and no
// animations.
platform::Bytes WriteModel(std::string name, mesh::MeshData data) {
  mesh::Frame root{std::move(name), {}, {}, {}};
  root.meshes.push_back(std::move(data));
  return convert_text(formats::write_mesh_file({std::move(root), {}}));
}

/// Vertices of the walk mesh by cell corner and level, so that tops and walls share them.
class WalkVertices {
 public:
  // Keeps a reference, so the terrain must outlive this object.
  explicit WalkVertices(const Terrain& terrain) : t_(terrain) {}

  uint32_t At(int x, int z, int level) {
    // The index for a new vertex is the size of the list before it is added, so the map and the
    // list must grow together. A position asked for again returns its first index and adds
    // nothing.
    const auto [found, added] = indices_.try_emplace({x, z, level}, static_cast<uint32_t>(vertices_.size()));
    if (added) {
      // One normal, straight up, serves wall corners too, since a shared vertex can hold only one.
      vertices_.push_back(
          {{static_cast<float>(x) * t_.cell, static_cast<float>(level) * t_.level, static_cast<float>(z) * t_.cell},
           {0, 1, 0},
           0,
           0});
    }
    return found->second;
  }
  const std::vector<gfx::LitVertex>& Vertices() const { return vertices_; }

 private:
  const Terrain& t_;
  std::map<std::tuple<int, int, int>, uint32_t> indices_;
  std::vector<gfx::LitVertex> vertices_;
};

// Splits a ring of corners along the diagonal from the first to the third. Both triangles keep the
// ring's turn and use subset 0, the only material of the walk mesh.
void AddQuad(std::vector<mesh::Face>& faces, std::array<uint32_t, 4> corners) {
  faces.push_back({{corners[0], corners[1], corners[2]}, 0});
  faces.push_back({{corners[0], corners[2], corners[3]}, 0});
}

/// Where four cells meet, the walls round the corner must pair up, or the walk mesh is no surface there.
void CheckCorners(const Terrain& t) {
  // Only inner corners have four cells round them, so the outer rows and columns of corners are
  // left out.
  for (int z = 1; z < t.rows; ++z) {
    for (int x = 1; x < t.columns; ++x) {
      const std::array<int, 4> around = {t.Level(x - 1, z - 1), t.Level(x, z - 1), t.Level(x, z), t.Level(x - 1, z)};
      for (int level = 0; level < 10; ++level) {
        int crossings = 0;
        // Counts how often the ring of cells passes between above and not above this level. Levels
        // 2, 1, 0, 1 give two changes at level 0 and two at level 1, which is fine; 1, 0, 1, 0
        // give four at level 0, so four walls would share one upright edge.
        for (int i = 0; i < 4; ++i) crossings += (around[i] > level) != (around[(i + 1) % 4] > level);
        if (crossings > 2) throw std::runtime_error("levels alternate round a corner of cells");
      }
    }
  }
}

}  // namespace

platform::Bytes convert_map_model(std::string_view source) {
  const Terrain terrain = ReadTerrain(source);
  formats::MeshBuilder builder;
  AddTops(terrain, builder);
  AddWalls(terrain, builder);
  AddLamps(terrain, builder);
  mesh::MeshData data;
  data.name = "mesh0";
  data.mesh = builder.finish();
  // Adds every material, used or not, in the order of the enum, because the shapes were added with
  // enum values as their subsets.
  for (uint32_t material = 0; material < material_count; ++material) {
    data.materials.push_back(MaterialOf(static_cast<Material>(material)));
  }
  return WriteModel("map", std::move(data));
}

platform::Bytes convert_map_walk(std::string_view source) {
  const Terrain t = ReadTerrain(source);
  // Must come before the faces are built; the drawn model is made without this check.
  CheckCorners(t);
  WalkVertices vertices(t);
  std::vector<mesh::Face> faces;
  for (int row = 0; row < t.rows; ++row) {
    for (int column = 0; column < t.columns; ++column) {
      const int level = t.Level(column, row);
      AddQuad(faces, {vertices.At(column, row, level), vertices.At(column, row + 1, level),
                      vertices.At(column + 1, row + 1, level), vertices.At(column + 1, row, level)});
      // The wall down to a lower neighbour, one level at a time, so that the walls round a corner share their edges.
      for (int side = 0; side < 4; ++side) {
        const int nc = column + sides[side].dx, nr = row + sides[side].dz;
        // Unlike AddWalls, this makes no wall at the edge of the map, which leaves the outline
        // open there.
        if (!t.Inside(nc, nr) || t.Level(nc, nr) >= level) continue;
        const Vector3 out{static_cast<float>(sides[side].dx), 0, static_cast<float>(sides[side].dz)};
        // A drop from level 3 to level 1 gives two quads, from 1 to 2 and from 2 to 3.
        for (int step = t.Level(nc, nr); step < level; ++step) {
          const auto quad = FacingOut(SideQuad(t, column, row, side, static_cast<float>(step) * t.level,
                                               static_cast<float>(step + 1) * t.level),
                                      out);
          std::array<uint32_t, 4> corners;
          for (int k = 0; k < 4; ++k) {
            // Turns positions back into grid numbers to find the shared vertices. Rounding is
            // needed because a float division may end just below the whole number, and cutting it
            // off would pick the wrong corner.
            corners[k] = vertices.At(static_cast<int>(std::lround(quad[k].x / t.cell)),
                                     static_cast<int>(std::lround(quad[k].z / t.cell)),
                                     static_cast<int>(std::lround(quad[k].y / t.level)));
          }
          AddQuad(faces, corners);
        }
      }
    }
  }
  mesh::MeshData data;
  data.name = "way";
  data.mesh = mesh::Mesh(gfx::VertexBuffer(gfx::VertexView(vertices.Vertices())), std::move(faces));
  mesh::Material way{.name = "way"};
  way.colors.diffuse = {1, 1, 1, 1};
  data.materials.push_back(way);
  return WriteModel("way", std::move(data));
}

}  // namespace assets

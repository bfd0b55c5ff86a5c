/*
 * Builds small ground meshes from rectangles, turns them into mesh files and loads them through
 * the game's own collision loader. Rectangles add to shared lists of vertices, triangles and
 * subsets, which file() combines into faces and materials. Tests may also fill those lists by
 * hand, so the subset list can be shorter than the triangle list.
 */
#include "field/support/ground_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/mesh_writer.h"
#include "platform/gfx/vertices.h"
#include "platform/mesh/model.h"

namespace {

uint32_t VertexAt(std::vector<math::Vector3>& vertices, math::Vector3 point) {
  // Points are compared exactly, so neighbouring rectangles share a vertex only when their corners
  // are equal in height too.
  const auto found = std::ranges::find(vertices, point);
  if (found != vertices.end()) return static_cast<uint32_t>(found - vertices.begin());
  vertices.push_back(point);
  return static_cast<uint32_t>(vertices.size() - 1);
}

}  // namespace

GroundMesh& GroundMesh::quad(math::Vector2 low, math::Vector2 high, float height, uint32_t subset) {
  return quad(low, high, {height, height, height, height}, subset);
}

GroundMesh& GroundMesh::quad(math::Vector2 low, math::Vector2 high, std::array<float, 4> heights, uint32_t subset) {
  // The y of the two-dimensional corners is the z of the world.
  const uint32_t a = VertexAt(vertices, {low.x, heights[0], low.y});
  const uint32_t b = VertexAt(vertices, {low.x, heights[1], high.y});
  const uint32_t c = VertexAt(vertices, {high.x, heights[2], high.y});
  const uint32_t d = VertexAt(vertices, {high.x, heights[3], low.y});
  triangles.push_back({a, b, c});
  triangles.push_back({a, c, d});
  // Triangles added by hand without a subset get 0 here, so that the two new entries line up with
  // the new triangles: with 3 such triangles before, the list becomes 0, 0, 0, subset, subset.
  subsets.resize(triangles.size() - 2);
  subsets.push_back(subset);
  subsets.push_back(subset);
  return *this;
}

std::string GroundMesh::file() const {
  std::vector<gfx::LitVertex> lit;
  // The normal points straight up even on a slope, and x and z serve as texture coordinates.
  for (const math::Vector3& vertex : vertices) lit.push_back({vertex, {0, 1, 0}, vertex.x, vertex.z});
  std::vector<mesh::Face> faces;
  for (size_t i = 0; i < triangles.size(); ++i) faces.push_back({triangles[i], i < subsets.size() ? subsets[i] : 0});
  mesh::MeshData data;
  data.name = "ground";
  data.mesh = mesh::Mesh(gfx::VertexBuffer(gfx::VertexView(lit)), std::move(faces));
  for (size_t i = 0; i < colors.size(); ++i) {
    mesh::Material material;
    material.name = "ground" + std::to_string(i);
    material.colors.diffuse = gfx::Color::from_argb(colors[i]);
    data.materials.push_back(material);
  }
  mesh::Frame root{"", {}, {}, {}};
  root.meshes.push_back(std::move(data));
  return formats::write_mesh_file({std::move(root), {}});
}

Collision* LoadGround(const GameFolder& folder, const GroundMesh& mesh, std::string_view name) {
  folder.write(name, mesh.file());
  Collision* collision = nullptr;
  // An ASSERT cannot be used in a function that returns a value, so after a failure the test goes
  // on with whatever pointer the loader left.
  EXPECT_EQ(Collision_Load(&collision, name), platform::Result::Ok) << folder.log();
  return collision;
}

/*
 * Checks the calculations on finished meshes: adjacency, normals, tangents, picking with a ray and
 * skinning. The shapes are built with MeshBuilder, small enough for the expected vectors to be
 * worked out by hand. generate_adjacency supplies the neighbours across which the normal and
 * tangent functions smooth, and an empty adjacency turns smoothing off. Several tests rely on the
 * order of the box's vertices, in which vertex 0 is (-1, 1, -1).
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formats/mesh_shapes.h"
#include "platform/mesh/adjacency.h"
#include "platform/mesh/intersect.h"
#include "platform/mesh/normals.h"
#include "platform/mesh/skin_info.h"
#include "platform/support/near.h"

namespace mesh {
namespace {

using math::Matrix;
using platform::Result;

/// From -1 to 1, with four vertices to each side. The first side faces -z and begins at its top left.
Mesh Cube() { return formats::MeshBuilder().add(formats::box({2, 2, 2})).finish(); }

TEST(Adjacency, JoinsFacesByPositionAndLeavesTheOutlineOpen) {
  // The two triangles have six vertices of their own and meet on the diagonal from (0, 0, 0) to
  // (1, 0, 1). The -0.0f must count as 0; a comparison of bytes would miss the shared edge.
  formats::Shape floor;
  floor.add_polygon({{{0, 0, 0}, {}}, {{0, 0, 1}, {}}, {{1, 0, 1}, {}}});
  floor.add_polygon({{{1, 0, 1}, {}}, {{1, 0, 0}, {}}, {{-0.0f, 0, 0}, {}}});
  // Three entries a face, one for each edge from a corner to the next: the diagonal is the last
  // edge of both faces, so entry 2 names face 1 and entry 5 names face 0.
  EXPECT_THAT(generate_adjacency(formats::MeshBuilder().add(floor).finish()),
              testing::ElementsAre(no_neighbour, no_neighbour, 1, no_neighbour, no_neighbour, 0));
  // A closed box has no outline, although its sides share no vertices.
  EXPECT_THAT(generate_adjacency(Cube()), testing::Each(testing::Ne(no_neighbour)));
}

TEST(Normals, AreSmoothedOnlyAcrossTheAdjacency) {
  Mesh cube = Cube();
  ASSERT_EQ(compute_normals(cube, generate_adjacency(cube)), Result::Ok);
  // Three sides meet at the corner (-1, 1, -1). The sum of their normals is (-1, 1, -1), and each
  // part divided by √3 gives 0.57735.
  EXPECT_TRUE(Near(cube.read<Attribute::Normal>()[0], {-0.57735f, 0.57735f, -0.57735f}));
  ASSERT_EQ(compute_normals(cube, {}), Result::Ok);
  EXPECT_TRUE(Near(cube.read<Attribute::Normal>()[0], {0, 0, -1}));
}

TEST(Tangents, FollowTheTextureCoordinates) {
  // An attribute added by clone has no source data, and colours are then filled with opaque white.
  EXPECT_EQ(Cube().clone(Cube().layout().with(Attribute::Diffuse)).read<Attribute::Diffuse>()[5], 0xFFFFFFFF);
  Mesh cube = Cube();
  // The cube's layout has no room for tangents yet; the call refuses instead of adding the
  // attributes.
  EXPECT_EQ(compute_tangents(cube, {}), Result::InvalidCall);
  cube = cube.clone(cube.layout().with(Attribute::Tangent).with(Attribute::Binormal));
  ASSERT_EQ(compute_tangents(cube, {}), Result::Ok);
  // On the side that faces -z, u grows to the right, along +x, and v grows downwards, along -y.
  EXPECT_TRUE(Near(cube.read<Attribute::Tangent>()[0], {1, 0, 0}));
  EXPECT_TRUE(Near(cube.read<Attribute::Binormal>()[0], {0, -1, 0}));
}

TEST(Tangents, AreNotSmoothedAcrossATextureSeam) {
  // A wall hangs from the floor's front edge, its texture's u running the other way along that edge.
  formats::Shape shape;
  // Here u grows with x, from 0 to 1, so the floor's tangent is +x.
  shape.add_polygon({{{0, 0, 0}, {0, 1, 0}, 0, 0},
                     {{0, 0, 1}, {0, 1, 0}, 0, -1},
                     {{1, 0, 1}, {0, 1, 0}, 1, -1},
                     {{1, 0, 0}, {0, 1, 0}, 1, 0}});
  // Along the same edge u falls from 0 to -1, so the wall's tangent is -x. Averaged with the
  // floor's, the two would cancel out.
  shape.add_polygon({{{0, 0, 0}, {0, 0, -1}, 0, 0},
                     {{1, 0, 0}, {0, 0, -1}, -1, 0},
                     {{1, -1, 0}, {0, 0, -1}, -1, 1},
                     {{0, -1, 0}, {0, 0, -1}, 0, 1}});
  Mesh mesh = formats::MeshBuilder().add(shape).finish();
  mesh = mesh.clone(mesh.layout().with(Attribute::Tangent).with(Attribute::Binormal));
  const Adjacency adjacency = generate_adjacency(mesh);
  ASSERT_THAT(adjacency, testing::Contains(testing::Ne(no_neighbour)));
  ASSERT_EQ(compute_tangents(mesh, adjacency), Result::Ok);
  const auto positions = mesh.read<Attribute::Position>();
  const auto normals = mesh.read<Attribute::Normal>();
  const auto tangents = mesh.read<Attribute::Tangent>();
  for (size_t vertex = 0; vertex < mesh.vertex_count(); ++vertex) {
    // The normal tells the two apart: it points up on the floor and has y = 0 on the wall.
    const math::Vector3 expected = normals[vertex].y > 0 ? math::Vector3{1, 0, 0} : math::Vector3{-1, 0, 0};
    EXPECT_TRUE(Near(tangents[vertex], expected)) << positions[vertex].x << ", " << positions[vertex].y;
  }
}

TEST(Tangents, AreSmoothedAcrossTheSeamWhereTheTextureWrapsRound) {
  // A floor of two tiles whose texture starts over at x = 1; the second tile's v runs aslant.
  const auto floor = [](float u_at_seam) {
    formats::Shape shape;
    shape.add_polygon({{{0, 0, 0}, {0, 1, 0}, 0, 0},
                       {{0, 0, 1}, {0, 1, 0}, 0, 1},
                       {{1, 0, 1}, {0, 1, 0}, 1, 1},
                       {{1, 0, 0}, {0, 1, 0}, 1, 0}});
    // In this tile v = z + (x - 1), so the direction in which u grows while v stays the same is
    // (1, 0, -1), not the first tile's (1, 0, 0). The difference is what makes smoothing visible.
    shape.add_polygon({{{1, 0, 0}, {0, 1, 0}, u_at_seam, 0},
                       {{1, 0, 1}, {0, 1, 0}, u_at_seam, 1},
                       {{2, 0, 1}, {0, 1, 0}, u_at_seam + 1, 2},
                       {{2, 0, 0}, {0, 1, 0}, u_at_seam + 1, 1}});
    Mesh mesh = formats::MeshBuilder().add(shape).finish();
    mesh = mesh.clone(mesh.layout().with(Attribute::Tangent).with(Attribute::Binormal));
    EXPECT_EQ(compute_tangents(mesh, generate_adjacency(mesh)), Result::Ok);
    const auto positions = mesh.read<Attribute::Position>();
    const auto tangents = mesh.read<Attribute::Tangent>();
    std::vector<math::Vector3> at_seam;
    for (size_t vertex = 0; vertex < mesh.vertex_count(); ++vertex) {
      // Each tile has its own vertex at (1, 0, 0), so two tangents are collected.
      if (positions[vertex].x == 1 && positions[vertex].z == 0) at_seam.push_back(tangents[vertex]);
    }
    return at_seam;
  };
  // With 1 at the seam, u runs on from the first tile without a jump; this is the result to
  // compare with.
  const std::vector<math::Vector3> unbroken = floor(1);
  ASSERT_THAT(unbroken, testing::SizeIs(2));
  ASSERT_TRUE(Near(unbroken[0], unbroken[1])) << "the tiles' tangents are smoothed where they meet";
  // With 0 at the seam, u jumps from 1 back to 0 at the same place. The tangents must come out as
  // if it had not.
  for (const math::Vector3& tangent : floor(0)) EXPECT_TRUE(Near(tangent, unbroken[0]));
}

TEST(IntersectSubset, FindsTheNearestFaceOfThatSubset) {
  const formats::Shape box = formats::box({2, 2, 2});
  // The first box spans z from -1 to 1 as subset 0, the second from 4 to 6 as subset 1.
  const Mesh mesh = formats::MeshBuilder().add(box).add(box, Matrix::translation({0, 0, 5}), 1).finish();
  const math::Ray ray{{0.5f, 0, 10}, {0, 0, -1}};
  // The ray starts at z = 10 and meets subset 0 at z = 1. The other box stands in its way but does
  // not count.
  EXPECT_FLOAT_EQ(intersect_subset(mesh, 0, ray).value().distance, 9);
  EXPECT_FLOAT_EQ(intersect_subset(mesh, 1, ray).value().distance, 4);
  // No face belongs to subset 2, so there is no hit.
  EXPECT_FALSE(intersect_subset(mesh, 2, ray));
}

TEST(SkinInfo, MixesTheBonesByWeight) {
  const Mesh source = Cube();
  Mesh target = source;
  // Vertex 0 follows bone a alone, vertex 1 is shared at 0.25 to 0.75, and the other vertices have
  // no bone.
  const SkinInfo skin({{"a", {}, {0, 1}, {1, 0.25f}}, {"b", {}, {1}, {0.75f}}}, source.vertex_count());
  const Matrix matrices[] = {Matrix::rotation_y(math::half_pi), Matrix::translation({0, 4, 0})};
  ASSERT_EQ(skin.skin(matrices, source, target), Result::Ok);

  EXPECT_TRUE(Near(target.read<Attribute::Position>()[0], {-1, 1, 1}));
  EXPECT_TRUE(Near(target.read<Attribute::Normal>()[0], {-1, 0, 0}));
  // Vertex 1 starts at (1, 1, -1). Bone a turns it to (-1, 1, -1) and bone b lifts it to (1, 5,
  // -1); 0.25 of the first plus 0.75 of the second is (0.5, 4, -1).
  EXPECT_TRUE(Near(target.read<Attribute::Position>()[1], {0.5f, 4, -1}));
  // A vertex without bones stays where it was instead of collapsing to the origin.
  EXPECT_TRUE(Near(target.read<Attribute::Position>()[2], {1, -1, -1}));

  // Source and target must have the same layout, so one more attribute on the target is refused.
  target.add(Attribute::Diffuse);
  EXPECT_EQ(skin.skin(matrices, source, target), Result::InvalidCall);
}

}  // namespace
}  // namespace mesh

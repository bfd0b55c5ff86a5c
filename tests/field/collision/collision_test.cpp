/*
 * Checks how ground meshes are loaded, measured, looked up and released, using grounds small
 * enough to work out by hand. A mesh is written into the test's folder and loaded, and the tests
 * then read the collision's arrays directly. The loaded collisions are shared through
 * CollisionList, CurrentCollision and WalkCollision, which outlive a single test, so each test has
 * to end with all of them released.
 */
#include "field/collision/collision.h"

#include <gmock/gmock.h>

#include <numbers>

#include "field/support/ground_meshes.h"

namespace {

using math::Vector3;
using testing::HasSubstr;

constexpr float pi = std::numbers::pi_v<float>;

struct CollisionTest : testing::Test {
  // A null argument releases every loaded collision, so the tests can hold plain pointers and free
  // nothing themselves. This body runs before folder is destroyed.
  ~CollisionTest() override { Collision_Release(nullptr); }
  GameFolder folder;
};

/// A 10 by 10 square of two faces.
GroundMesh Square() { return GroundMesh().quad({0, 0}, {10, 10}); }

TEST_F(CollisionTest, ASquareHasFourOutlinePointsFacingIn) {
  const Collision* square = LoadGround(folder, Square());
  ASSERT_TRUE(square);
  EXPECT_EQ(folder.log(), "");
  EXPECT_EQ(square->FaceCount(), 2);
  EXPECT_EQ(square->name, "ground.x");
  EXPECT_EQ(CurrentCollision, square);

  // Each corner turns a right angle, and its perpendiculars point into the square.
  const struct {
    Vector3 vertex;
    float leaving_angle;
  } corners[] = {{{0, 0, 0}, 0}, {{0, 0, 10}, 1.5f * pi}, {{10, 0, 10}, pi}, {{10, 0, 0}, 0.5f * pi}};
  for (const auto& c : corners) {
    // pointInfos is indexed like vertices, so the position of the vertex finds its record. The
    // comparison is exact, which works because the coordinates are whole numbers.
    const auto vertex = std::ranges::find(square->vertices, c.vertex) - square->vertices.begin();
    const SCollisionPointInfo& point = square->pointInfos.at(vertex);
    EXPECT_FLOAT_EQ(point.corner, 1);
    EXPECT_NEAR(point.leavingAngle, c.leaving_angle, 1e-6);
    // The arriving angle is a quarter turn past the leaving one, wrapped into one full turn: at
    // (0, 0, 10), 1.5 pi + 0.5 pi comes round to 0.
    EXPECT_NEAR(point.arrivingAngle, std::fmod(c.leaving_angle + 0.5f * pi, 2 * pi), 1e-6);
  }
  for (int32_t face = 0; face < 2; ++face) {
    EXPECT_EQ(square->faceInfos[face].normal, (Vector3{0, 1, 0}));
    EXPECT_TRUE(square->IsGround(face));
  }
}

TEST_F(CollisionTest, ATriangleHasThreeCorners) {
  const Collision* triangle =
      LoadGround(folder, {.vertices = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}}, .triangles = {{0, 1, 2}}});
  ASSERT_TRUE(triangle);
  EXPECT_EQ(folder.log(), "");
  for (const SCollisionPointInfo& point : triangle->pointInfos) EXPECT_GT(point.corner, 0);
  // The radius is half the longest side: the legs are 4 and 4, so sqrt(32) / 2 = 2.83. It is not
  // the distance from the centroid to the farthest vertex, which is 2.98 here.
  EXPECT_NEAR(triangle->faceRadii[0], 0.5f * std::sqrt(32.0f), 1e-6);
  // This comparison is exact, so the expected value multiplies by the rounded third instead of
  // dividing by 3, which could differ in the last bit.
  EXPECT_EQ(triangle->faceCentroids[0], (Vector3{4, 0, 4} * 0.33333334f));
}

TEST_F(CollisionTest, AJuttingCornerIsNegative) {
  // An L: the corner at (5, 5) juts into the ground.
  const Collision* l =
      LoadGround(folder, GroundMesh().quad({0, 0}, {5, 5}).quad({5, 0}, {10, 5}).quad({0, 5}, {5, 10}));
  ASSERT_TRUE(l);
  EXPECT_EQ(folder.log(), "");
  const auto vertex = std::ranges::find(l->vertices, Vector3{5, 0, 5}) - l->vertices.begin();
  EXPECT_FLOAT_EQ(l->pointInfos.at(vertex).corner, -1);
}

TEST_F(CollisionTest, VerticesPastSixteenBitsAreReached) {
  GroundMesh far;
  // These vertices belong to no face and only push the square's indices up to 70000. Cut to 16
  // bits, 70000 would become 4464, one of these fillers, and since they all lie on one line the
  // normal below would fail.
  for (int i = 0; i < 70000; ++i) far.vertices.push_back({-1, -1, static_cast<float>(-i)});
  far.quad({0, 0}, {10, 10});
  const Collision* square = LoadGround(folder, far);
  ASSERT_TRUE(square);
  EXPECT_GE(square->indices[0], 70000u);
  EXPECT_EQ(square->faceInfos[0].normal, (Vector3{0, 1, 0}));
  EXPECT_EQ(std::ranges::count_if(square->pointInfos, [](const SCollisionPointInfo& p) { return p.corner == 1; }), 4);
}

TEST_F(CollisionTest, BadMeshesLeaveNothingBehind) {
  GroundMesh bare = Square();
  bare.colors.clear();
  // A pointer that is not null to begin with shows that a failed load itself writes null.
  Collision* collision = reinterpret_cast<Collision*>(1);
  folder.write("bare.x", bare.file());
  EXPECT_EQ(Collision_Load(&collision, "bare.x"), platform::Result::Fail);
  EXPECT_THAT(folder.log(), HasSubstr("Collision: CreateFaceInfo: error.\r\n"));
  EXPECT_EQ(collision, nullptr);

  EXPECT_EQ(Collision_Load(&collision, "missing.x"), platform::Result::Fail);
  EXPECT_THAT(folder.log(), HasSubstr("Collision: Collision_Load: loading error. missing.x\r\n"));
  folder.write("broken.x", "xof 0303txt 0032\nMesh {");
  EXPECT_TRUE(failed(Collision_Load(&collision, "broken.x")));
  EXPECT_TRUE(CollisionList.empty());
  EXPECT_EQ(CurrentCollision, nullptr);
}

TEST_F(CollisionTest, ReleasingTheCurrentOneMakesTheNewestCurrent) {
  Collision* first = LoadGround(folder, Square(), "a.x");
  Collision* second = LoadGround(folder, Square(), "b.x");
  Collision* third = LoadGround(folder, Square(), "c.x");
  // Stands for a second holder: the first release only counts down to 1 and second stays loaded.
  // When third goes, second is therefore the newest one left, and first follows after it.
  ++second->references;
  EXPECT_EQ(Collision_Release(second), 1u);
  EXPECT_EQ(Collision_Release(third), 0u);
  EXPECT_EQ(CurrentCollision, second);
  EXPECT_EQ(Collision_Release(second), 0u);
  EXPECT_EQ(CurrentCollision, first);
  EXPECT_EQ(Collision_Release(first), 0u);
  EXPECT_EQ(CurrentCollision, nullptr);
}

TEST_F(CollisionTest, TheWalkCollisionIsReplacedAndClearedWithAll) {
  folder.write("mesh\\map\\gardenway.x", Square().file());
  ASSERT_EQ(Collision_LoadWay("garden"), platform::Result::Ok);
  // The second load takes the place of the first, so the list still holds one entry.
  ASSERT_EQ(Collision_LoadWay("garden"), platform::Result::Ok);
  EXPECT_NE(WalkCollision, nullptr);
  EXPECT_EQ(CollisionList.size(), 1u);
  EXPECT_EQ(CurrentCollision, WalkCollision);
  EXPECT_EQ(WalkCollision->name, "G:\\mesh\\map\\gardenway.x");

  // A failed load still lets go of the previous walk collision, leaving none.
  EXPECT_TRUE(failed(Collision_LoadWay("nowhere")));
  EXPECT_EQ(WalkCollision, nullptr);
  EXPECT_TRUE(CollisionList.empty());

  ASSERT_EQ(Collision_LoadWay("garden"), platform::Result::Ok);
  EXPECT_EQ(Collision_Release(nullptr), 0u);
  EXPECT_EQ(WalkCollision, nullptr);
  EXPECT_EQ(CurrentCollision, nullptr);
}

TEST_F(CollisionTest, RecordsOutsideTheFacesAreShared) {
  const Collision* square = LoadGround(folder, Square());
  // The square has faces 0 and 1, so 2 is one past the end. Such a face gets a level normal and
  // zero perpendiculars, not a failure.
  EXPECT_EQ(Collision_FaceInfo(square, 2).normal, (Vector3{0, 1, 0}));
  EXPECT_EQ(Collision_FaceInfo(square, -1).perpendiculars[0], Vector3{});
  EXPECT_EQ(Collision_FaceCentroid(square, 2), Vector3{});
  // With a null collision the loaded square answers.
  EXPECT_EQ(Collision_FaceCentroid(nullptr, 0), square->faceCentroids[0]);
}

TEST_F(CollisionTest, MaterialsComeFromTheFaceAttributes) {
  GroundMesh two = GroundMesh().quad({0, 0}, {5, 5}, 0, 1).quad({5, 0}, {10, 5}, 0, 2);
  two.colors = {0xFFFFFFFF, 0xFFFF0000};
  const Collision* collision = LoadGround(folder, two);
  ASSERT_TRUE(collision);
  // The quad's last argument picks from colors, counting from 0: the first quad's 1 is red. Face 2
  // is the first face of the second quad, whose 2 lies past the two colours and so has no
  // material.
  EXPECT_EQ(collision->FaceMaterial(0)->diffuse, (gfx::Color{1, 0, 0, 1}));
  EXPECT_EQ(collision->FaceMaterial(2), nullptr);
}

}  // namespace

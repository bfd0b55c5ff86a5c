/*
 * Asks the ground queries about floors with known heights and edges: which face a ray meets, which
 * face lies nearest, where a body of some radius can stand and how large the ground is. Most tests
 * pass a collision explicitly, while the last two rely on the shared loaded one. All collisions
 * are released after each test, so one test's ground never answers for another.
 */
#include "field/collision/queries.h"

#include <gmock/gmock.h>

#include <thread>

#include "field/support/ground_meshes.h"

namespace {

using math::Vector3;

struct QueriesTest : testing::Test {
  ~QueriesTest() override { Collision_Release(nullptr); }
  GameFolder folder;
};

/// Two 10 by 10 floors, at heights 0 and 4.
GroundMesh TwoFloors() { return GroundMesh().quad({0, 0}, {10, 10}, 0).quad({0, 0}, {10, 10}, 4); }

TEST_F(QueriesTest, PicksTheFirstFaceBelow) {
  const Collision* floors = LoadGround(folder, TwoFloors());
  EXPECT_EQ(Collision_RayPick(floors, {3, 10, 6}), 2);
  // The ray starts between the floors and goes down, so the upper one is not seen; from y = -1
  // nothing is left below.
  EXPECT_EQ(Collision_RayPick(floors, {3, 2, 6}), 0);
  EXPECT_EQ(Collision_RayPick(floors, {3, -1, 6}), -1);
  EXPECT_EQ(Collision_RayPick(floors, {11, 10, 6}), -1);
}

TEST_F(QueriesTest, CollectsEveryFaceOnARayNearestFirst) {
  const Collision* floors = LoadGround(folder, TwoFloors());
  // The leftover entry shows that the list is emptied before it is filled. The miss at the end
  // empties it as well.
  std::vector<SCollisionHit> hits{{7, {}}};
  Collision_CollectFaces(floors, {2, 10, 3}, {0, -1, 0}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].face, 2);
  EXPECT_EQ(hits[0].point, (Vector3{2, 4, 3}));
  EXPECT_EQ(hits[1].face, 0);
  EXPECT_EQ(hits[1].point, (Vector3{2, 0, 3}));
  Collision_CollectFaces(floors, {20, 10, 3}, {0, -1, 0}, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(QueriesTest, TheGroundFaceIsTheNearestPlaneAboveOrBelow) {
  const Collision* floors = LoadGround(folder, TwoFloors());
  // At y = 1 the floors are 1 and 3 away, at y = 3 they are 3 and 1 away, so the upper floor wins
  // although it lies above the point.
  EXPECT_EQ(Collision_GroundFaceAt(floors, {3, 1, 6}), 0);
  EXPECT_EQ(Collision_GroundFaceAt(floors, {3, 3, 6}), 2);
  EXPECT_EQ(Collision_GroundFaceAt(floors, {-1, 0, 6}), -1);
  // Over the diagonal both faces of a floor hold the point, and the first one wins.
  EXPECT_EQ(Collision_GroundFaceAt(floors, {5, 0, 5}), 0);
}

TEST_F(QueriesTest, StandPointsKeepARadiusFromTheOutline) {
  const Collision* square = LoadGround(folder, GroundMesh().quad({0, 0}, {10, 10}, 2));
  Vector3 stand;
  // Inside, but too near the wall: pushed out to the radius, height unchanged.
  EXPECT_GE(Collision_NearestStandPoint(square, {9.5f, 3, 5}, 1, 5, stand), 0);
  EXPECT_NEAR(stand.x, 9, 1e-5);
  EXPECT_EQ(stand.y, 3);
  EXPECT_EQ(stand.z, 5);
  // Over no ground: the nearest point of the outline moved in by the radius.
  EXPECT_GE(Collision_NearestStandPoint(square, {15, 2, 5}, 1, 5, stand), 0);
  EXPECT_EQ(stand, (Vector3{9, 2, 5}));
  // Far from the walls it stays.
  EXPECT_GE(Collision_NearestStandPoint(square, {5, 2, 5}, 1, 5, stand), 0);
  EXPECT_EQ(stand, (Vector3{5, 2, 5}));
}

TEST_F(QueriesTest, StandPointsKeepARadiusFromAJuttingCorner) {
  const Collision* l =
      LoadGround(folder, GroundMesh().quad({0, 0}, {5, 5}).quad({5, 0}, {10, 5}).quad({0, 5}, {5, 10}));
  Vector3 stand;
  // The point starts 0.71 from the corner, nearer than the radius, and must end exactly 1 away
  // from it.
  EXPECT_GE(Collision_NearestStandPoint(l, {4.5f, 0, 4.5f}, 1, 5, stand), 0);
  EXPECT_NEAR(math::length(stand - Vector3{5, 0, 5}), 1, 1e-5);
}

TEST_F(QueriesTest, TheBoxIsThatOfTheWalkCollision) {
  EXPECT_EQ(Collision_BoundingBox(), math::Box{});
  LoadGround(folder, TwoFloors());
  EXPECT_EQ(Collision_BoundingBox(), (math::Box{{0, 0, 0}, {10, 4, 10}}));
  folder.write("mesh\\map\\smallway.x", GroundMesh().quad({1, 1}, {2, 2}).file());
  ASSERT_EQ(Collision_LoadWay("small"), platform::Result::Ok);
  // This load comes later, yet the box remains that of the walk collision, which takes precedence
  // once there is one.
  LoadGround(folder, TwoFloors(), "later.x");
  EXPECT_EQ(Collision_BoundingBox(), (math::Box{{1, 0, 1}, {2, 0, 2}}));
}

TEST_F(QueriesTest, TheGridAsksFromItsWorker) {
  folder.write("mesh\\map\\fieldway.x", TwoFloors().file());
  ASSERT_EQ(Collision_LoadWay("field"), platform::Result::Ok);
  struct Answers {
    int32_t picked = -1;
    std::vector<SCollisionHit> hits;
    math::Box box;
    bool operator==(const Answers& other) const {
      // Only the number of hits is compared, not their faces or points.
      return picked == other.picked && box == other.box && hits.size() == other.hits.size();
    }
  };
  const auto ask = [] {
    Answers answers;
    // The rays cross the diagonal between x = 4.5 and 5.5, so they meet face 2 first and face 3
    // later, and the highest pick is 3. Each collection replaces the one before, so hits ends with
    // the two floors under the last ray.
    for (float x = 0.5f; x < 10; x += 1) {
      answers.picked = std::max(answers.picked, Collision_RayPick(nullptr, {x, 10, 9.5f - x}));
      Collision_CollectFaces(nullptr, {x, 10, 9.5f - x}, {0, -1, 0}, answers.hits);
    }
    answers.box = Collision_BoundingBox();
    return answers;
  };
  Answers on_worker;
  // Joining before on_worker is read makes its contents visible here without a lock.
  std::thread([&] { on_worker = ask(); }).join();
  EXPECT_EQ(on_worker, ask());
  EXPECT_EQ(on_worker.picked, 3);
  EXPECT_EQ(on_worker.hits.size(), 2u);
}

}  // namespace

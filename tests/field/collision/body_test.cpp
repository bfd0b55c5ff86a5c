#include "field/collision/body.h"

#include <gmock/gmock.h>

#include "field/support/ground_meshes.h"

namespace {

using math::Vector3;

struct BodyTest : testing::Test {
  ~BodyTest() override { Collision_Release(nullptr); }

  SCollisionBody At(Vector3 position) const {
    SCollisionBody body{.position = position, .radius = 1, .height = 2};
    EXPECT_GE(Collision_PlaceBody(collision, body, position), 0);
    return body;
  }

  GameFolder folder;
  Collision* collision = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

struct InASquare : BodyTest {
  InASquare() { collision = LoadGround(folder, GroundMesh().quad({0, 0}, {10, 10}, {0, 0, 2, 2})); }
  /// The height of the ramp, which rises along x.
  static float Height(float x) { return 0.2f * x; }
};

TEST_F(InASquare, OnOpenGroundAMoveGoesAllTheWay) {
  SCollisionBody body = At({5, 0, 5});
  ExpectNear(body.position, {5, Height(5), 5});
  EXPECT_GE(Collision_MoveBody(collision, body, {1, 7, 0.5f}), 0);
  ExpectNear(body.position, {6, Height(6), 5.5f});
  EXPECT_EQ(body.groundPoint, body.position);
  EXPECT_EQ(body.wallFace, -1);
  EXPECT_EQ(body.wallEdge, -1);
}

TEST_F(InASquare, AWallStopsTheBodyARadiusInside) {
  SCollisionBody body = At({5, 0, 5});
  Collision_MoveBody(collision, body, {10, 0, 0});
  ExpectNear(body.position, {9, Height(9), 5});
  EXPECT_GE(body.wallFace, 0);
  EXPECT_EQ(collision->Corner(body.wallFace, body.wallEdge).x, 10);
  EXPECT_EQ(collision->Corner(body.wallFace, (body.wallEdge + 1) % 3).x, 10);
}

TEST_F(InASquare, ABodySlidesAlongAWall) {
  SCollisionBody body = At({5, 0, 5});
  Collision_MoveBody(collision, body, {6, 0, 2});
  ExpectNear(body.position, {9, Height(9), 7});
  EXPECT_GE(body.wallFace, 0);
}

TEST_F(InASquare, ACornerOfTwoWallsStopsWhereTheyCross) {
  SCollisionBody body = At({5, 0, 5});
  Collision_MoveBody(collision, body, {6, 0, 6});
  ExpectNear(body.position, {9, Height(9), 9});
}

TEST_F(BodyTest, PastAWideCornerTheSlideGoesOnAlongTheNextWall) {
  // A square with a roof on its far side: the corner at (10, 10) turns 45 degrees.
  GroundMesh house = GroundMesh().quad({0, 0}, {10, 10});
  house.vertices.push_back({5, 0, 15});
  house.triangles.push_back({1, 4, 2});
  collision = LoadGround(folder, house);
  SCollisionBody body = At({6, 0, 12.5f});
  // It slides down the roof, stops where the roof and the side, each moved in by the radius, cross, and is pushed on
  // down the side, the way the move goes.
  Collision_MoveBody(collision, body, {5, 0, -1.5f});
  ExpectNear(body.position, {9, 0, 20 - std::sqrt(2.0f) - 9 - 0.17f});
  EXPECT_EQ(body.wallFace, 2);
}

TEST_F(InASquare, LongMovesGoInSteps) {
  SCollisionBody stepped = At({2, 0, 5});
  SCollisionBody at_once = stepped;
  Collision_MoveBodyStepped(collision, stepped, {2.5f, 0, 0});
  Collision_MoveBody(collision, at_once, {2.5f, 0, 0});
  ExpectNear(stepped.position, at_once.position);
  // Each step meets the next wall: the body ends inside, where a single long move would not look.
  Collision_MoveBodyStepped(collision, stepped, {30, 0, 0});
  ExpectNear(stepped.position, {9, Height(9), 5});
  // Without a radius the move is made at once.
  stepped.radius = 0;
  EXPECT_GE(Collision_MoveBodyStepped(collision, stepped, {-1, 0, 0}), 0);
}

TEST_F(InASquare, TheFreeMoveBitAsksAndTells) {
  const struct {
    float above_ground;
    bool free;
  } cases[] = {{0.001f, true}, {-0.05f, false}, {-0.5f, true}};
  for (const auto& c : cases) {
    SCollisionBody body = At({5, 0, 5});
    body.position.y += c.above_ground;
    body.flags = SCollisionBody::free_move_flag | 0x6;
    const Vector3 destination = body.position + Vector3{1, 0, 0};
    Collision_MoveBody(collision, body, {1, 0, 0});
    EXPECT_EQ(body.flags, c.free ? SCollisionBody::free_move_flag : 0) << c.above_ground;
    if (c.free) {
      EXPECT_EQ(body.position, destination) << c.above_ground;
    } else {
      ExpectNear(body.position, {6, Height(6), 5});
    }
    if (c.free) continue;
    // Once collided, a body stays collided until its owner asks again.
    body.position.y += 1;
    Collision_MoveBody(collision, body, {0, 0, 1});
    EXPECT_NEAR(body.position.y, Height(body.position.x), 1e-4);
  }
}

TEST_F(BodyTest, RedGroundIsFree) {
  GroundMesh ground = GroundMesh().quad({0, 0}, {10, 10}, 0, 1);
  ground.colors = {0xFFFFFFFF, 0xFFFF0000};
  collision = LoadGround(folder, ground);
  SCollisionBody body = At({5, 0, 5});
  body.flags = SCollisionBody::free_move_flag;
  Collision_MoveBody(collision, body, {10, 0, 0});
  EXPECT_EQ(body.position, (Vector3{15, 0, 5}));
}

TEST_F(BodyTest, OverNothingAFreeMoveIsNotFree) {
  // A closed box has no outline, so nothing is near a point beside it.
  GroundMesh box;
  box.vertices = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}, {0, 4, 0}, {0, 4, 4}, {4, 4, 4}, {4, 4, 0}};
  box.triangles = {{4, 5, 6}, {4, 6, 7}, {0, 3, 2}, {0, 2, 1}, {0, 4, 7}, {0, 7, 3},
                   {3, 7, 6}, {3, 6, 2}, {2, 6, 5}, {2, 5, 1}, {1, 5, 4}, {1, 4, 0}};
  collision = LoadGround(folder, box);
  ASSERT_TRUE(collision);
  SCollisionBody body{.position = {20, 9, 20}, .radius = 1, .face = 0, .flags = SCollisionBody::free_move_flag};
  Collision_MoveBody(collision, body, {1, 0, 0});
  EXPECT_EQ(body.flags, 0);
}

TEST_F(BodyTest, WithNoGroundToEndOnTheBodyKeepsItsPlaceWithoutAFace) {
  // A ceiling: its faces look down, so none of them is ground.
  collision = LoadGround(
      folder, {.vertices = {{0, 4, 0}, {0, 4, 10}, {10, 4, 10}, {10, 4, 0}}, .triangles = {{0, 2, 1}, {0, 3, 2}}});
  ASSERT_TRUE(collision);
  SCollisionBody body{.position = {5, 0, 5}, .radius = 1, .face = 0};
  EXPECT_EQ(Collision_MoveBody(collision, body, {1, 0, 0}), -1);
  EXPECT_EQ(body.face, -1);
  EXPECT_EQ(body.position, (Vector3{5, 0, 5}));
}

struct InAnL : BodyTest {
  // The corner at (5, 5) juts into the ground.
  InAnL() {
    collision = LoadGround(folder, GroundMesh().quad({0, 0}, {5, 5}).quad({5, 0}, {10, 5}).quad({0, 5}, {5, 10}));
  }
};

TEST_F(InAnL, ABodyGoesRoundAJuttingCorner) {
  SCollisionBody body = At({4, 0, 4.5f});
  Collision_MoveBody(collision, body, {2, 0, 0});
  // Past the corner's arc it slides along the wall beside it, a radius from it.
  ExpectNear(body.position, {5 + std::sqrt(1.25f), 0, 4});
  EXPECT_EQ(body.wallFace, -1);
}

TEST_F(InAnL, PlacingNeedsGroundUnlessTheNearestStandPointIsTaken) {
  SCollisionBody body{.position = {1, 1, 1}, .radius = 1, .height = 2};
  const SCollisionBody before = body;
  EXPECT_EQ(Collision_PlaceBody(collision, body, {8, 0, 8}), -1);
  EXPECT_EQ(body.position, before.position);
  EXPECT_GE(Collision_PlaceBodyNearest(collision, body, {2, 0, 12}), 0);
  ExpectNear(body.position, {1, 0, 9});  // a radius from both walls of the corner
  EXPECT_EQ(Collision_MoveBody(collision, body, {}), body.face);
}

TEST_F(InAnL, ABodyOverNothingCannotMove) {
  SCollisionBody body{.position = {8, 0, 8}, .radius = 1};
  EXPECT_EQ(Collision_MoveBody(collision, body, {1, 0, 0}), -1);
  EXPECT_EQ(body.position, (Vector3{8, 0, 8}));
  EXPECT_EQ(body.face, -1);
}

}  // namespace

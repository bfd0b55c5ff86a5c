/*
 * Checks how the battle points its camera, directly through look_at and through opcode 24 of a
 * stage script. look_at sets the target camera, and step_view then moves the visible camera
 * towards it. A pending distance is used up by the next look_at, even by one whose point is
 * rejected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/stage/stage_battle.h"

namespace velmo::battle {
namespace {

using BattleCamera = StageBattle;

TEST_F(BattleCamera, ANanTargetStillAppliesThePendingDistance) {
  const auto battle = Build("[]");
  battle->pending_camera_distance = 80;
  const math::Vector3 before = battle->field.target_camera.at;
  EXPECT_FALSE(battle->look_at(0, {NAN, 0, 0}));
  EXPECT_EQ(battle->field.target_camera.distance, 80);
  // NaN marks that no distance is pending. It never equals itself, so only isnan can test for it.
  EXPECT_TRUE(std::isnan(battle->pending_camera_distance));
  EXPECT_EQ(battle->field.target_camera.at, before);
  battle->field.target_camera.distance = 30;
  EXPECT_TRUE(battle->look_at(0.5f, {1, 2, 3}));
  EXPECT_EQ(battle->field.target_camera.distance, 30);  // Only the first look-at returns to it.
  EXPECT_EQ(battle->field.target_camera.at, (math::Vector3{1, 2, 3}));
}

TEST_F(BattleCamera, TheCameraTakesTheGivenTimeToGetThere) {
  const auto battle = Build("[]");
  field::container_t& field = battle->field;
  field.target_camera.at = field.environment.camera.at = {0, 0, 0};
  // The way is 40 long, so a quarter of it puts the camera at 10 after one step.
  ASSERT_TRUE(battle->look_at(3, {40, 0, 0}));
  field.step_view();
  EXPECT_FLOAT_EQ(field.environment.camera.at.x, 10);  // A quarter of the way in the first frame.
  battle->pending_camera_distance = 50;
  // With a time of 0 a single step covers the whole way, and the pending distance with it.
  ASSERT_TRUE(battle->look_at(0, {0, 0, 6}));
  field.step_view();
  EXPECT_EQ(field.environment.camera.at, (math::Vector3{0, 0, 6}));
  EXPECT_EQ(field.environment.camera.distance, 50);
}

TEST_F(BattleCamera, AZoomLastsUntilTheCameraIsPointedAgain) {
  const auto battle = Build("[]");
  battle->field.target_camera.distance = 100;
  Run(*battle, "[24, 3, 2, null, 2]");
  // A zoom of 2 halves the distance from 100 to 50. The next command brings back 100, so zooms do
  // not add up.
  EXPECT_EQ(battle->field.target_camera.distance, 50);
  EXPECT_EQ(battle->field.target_camera.at, grid::to_world({3, 2}, 0));
  Run(*battle, "[24, 3, 2, 1.5, 0]");  // A zoom of 0 is ignored.
  EXPECT_EQ(battle->field.target_camera.distance, 100);
  EXPECT_FLOAT_EQ(battle->field.target_camera.yaw, 1.5f);
  Run(*battle, "[24, 9, 2, null, 2]");  // Outside: nothing.
  EXPECT_EQ(battle->field.target_camera.distance, 100);
}

}  // namespace
}  // namespace velmo::battle

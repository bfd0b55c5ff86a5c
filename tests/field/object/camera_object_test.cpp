/*
 * Checks how a camera object turns an eye position into angles and a distance and back, and how it
 * hands its view to the scene. Setters change only the object's own wanted view; Update then moves
 * the global SceneFieldEnv towards it. Because that global outlives a test, the fixture resets it
 * before and after each one.
 */
#include "field/object/camera_object.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "field/object/command_block.h"
#include "field/object/scene_field.h"

namespace {

using namespace tessar;

constexpr float pi = std::numbers::pi_v<float>;

class Camera : public testing::Test {
 protected:
  Camera() {
    SceneFieldEnv = SFieldEnv();
    camera->tag = tag_camera;
    // Puts the camera in the scene's list under its tag, which is how a command block that names
    // the tag finds it.
    SceneObjectList.push_back(camera);
  }
  ~Camera() override {
    ClearBlocks();
    ClearSceneObjects();
    SceneFieldEnv = SFieldEnv();
  }

  static void ExpectNear(math::Vector3 actual, math::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
  }

  std::shared_ptr<CCameraObj> camera = std::make_shared<CCameraObj>();
};

TEST_F(Camera, TheEyeAndTheOrbitAreTwoFormsOfOneView) {
  camera->SetEye(0, 10, -10);
  EXPECT_FLOAT_EQ(camera->GetZoom(), 10 * std::sqrt(2.0f));
  // The eye is 10 above and 10 in front of the look-at point at the origin: a distance of 10 times
  // the root of 2, at 45 degrees.
  EXPECT_FLOAT_EQ(camera->GetAngle().x, pi / 4);
  EXPECT_FLOAT_EQ(camera->GetYaw(), 0);
  ExpectNear(camera->GetEye(), {0, 10, -10});
  camera->SetAt(1, 0, 1);
  camera->SetPos(math::Vector3{-3, 4, 5});
  ExpectNear(camera->GetPos(), {-3, 4, 5});
}

TEST_F(Camera, AnEyeOnTheLookAtPointKeepsTheAngles) {
  // The setter takes yaw before pitch, while GetAngle returns the pitch in x and the yaw in y. An
  // eye at distance 0 has no direction, so both have to stay.
  camera->SetAngle(0.5f, 0.25f, 0);
  camera->SetEye(0, 0, 0);
  EXPECT_EQ(camera->GetZoom(), 0);
  EXPECT_EQ(camera->GetAngle(), (math::Vector3{0.25f, 0.5f, 0}));
}

TEST_F(Camera, AnEyeATinyStepAboveOrBelowLooksStraightDownOrUp) {
  // The square of the step loses digits, so that the distance comes out a little shorter than the height.
  for (const float step : {1.001e-20f, -1.001e-20f}) {
    camera->SetEye(0, step, 0);
    // Height divided by distance can come out above 1 here, where an arcsine would give NaN and
    // not a right angle.
    EXPECT_FLOAT_EQ(camera->GetAngle().x, step > 0 ? pi / 2 : -pi / 2) << step;
  }
}

TEST_F(Camera, AtFullSpeedTheFieldCameraTakesTheViewAtOnce) {
  camera->SetAt(1, 2, 3);
  camera->SetAngle(0.5f, 0.25f, 0);
  camera->SetZoom(40);
  camera->SetAtOffset(0, 2, 0);
  camera->Update(1.0 / 60);
  // The offset is added only to the view handed on: (1, 2, 3) and (0, 2, 0) give (1, 4, 3), while
  // GetAt keeps its own point.
  EXPECT_EQ(SceneFieldEnv.camera, (SFieldCamera{.at = {1, 4, 3}, .yaw = 0.5f, .pitch = 0.25f, .distance = 40}));
  EXPECT_EQ(camera->GetAt(), (math::Vector3{1, 2, 3}));
}

TEST_F(Camera, ASlowerCameraFollowsAndAnInactiveOneNot) {
  camera->SetZoom(100);
  camera->SetSpeed(1, 1, 1, 3);
  camera->Update(1.0 / 60);
  // The distance starts at 80 and wants 100. With a speed of 3, one update covers a quarter of the
  // 20 that are missing, which gives 85.
  EXPECT_FLOAT_EQ(SceneFieldEnv.camera.distance, 80 + 20.0f / 4);
  EXPECT_EQ(SceneFieldEnv.cameraSpeed[5], 3);
  camera->SetFlag(CObject::active_flag, false);
  camera->SetZoom(200);
  camera->Update(1.0 / 60);
  EXPECT_FLOAT_EQ(SceneFieldEnv.camera.distance, 85);
}

TEST_F(Camera, RestoreWantsTheFieldViewOfTheBackup) {
  SceneFieldEnv.camera = {.at = {5, 0, 5}, .yaw = 1, .pitch = 0.5f, .distance = 60};
  // The first three speeds belong to the look-at point and come back as one value, so the six
  // numbers turn into (4, 6, 7, 8).
  SceneFieldEnv.cameraSpeed = {4, 4, 4, 6, 7, 8};
  camera->Backup();
  camera->SetAt(0, 0, 0);
  camera->SetZoom(10);
  camera->Restore();
  EXPECT_EQ(camera->GetAt(), (math::Vector3{5, 0, 5}));
  EXPECT_EQ(camera->GetAngle(), (math::Vector3{0.5f, 1, 0}));
  EXPECT_EQ(camera->GetZoom(), 60);
  EXPECT_EQ(camera->GetSpeed(), (math::Vector4{4, 6, 7, 8}));
}

// The commands between Begin and End show their effect after an Update. The eye at (0, 50, -50)
// would give another angle and distance, but the later commands win, with the distance taken from
// the third scale value.
TEST_F(Camera, InABlockTheLookAtPointAngleAndZoomOverrideTheEye) {
  Cmd_Begin(tag_camera);
  Cmd_SetPos(0, 0, "", 0, 50, -50);
  Cmd_SetCenter(0, 0, "", 0, 1, 0);
  Cmd_SetAngle(0, 0, "", 0.3f, 0.2f, 0);
  Cmd_SetScale(0, 0, "", 1, 1, 30);
  Cmd_SetParam(0, 0, tag_player);
  Cmd_End(1);
  camera->Update(0.1);
  EXPECT_EQ(SceneFieldEnv.camera, (SFieldCamera{.at = {0, 1, 0}, .yaw = 0.2f, .pitch = 0.3f, .distance = 30}));
  EXPECT_EQ(camera->GetLock(), tag_player);
}

}  // namespace

/*
 * Checks how an SFieldEnv follows a target camera, where its eye lies, and what it hands to the
 * device. Approach moves the camera and tells whether a gap remains, eye_position turns the angles
 * and distance into a point, and Apply writes the view, lights and fog into the shared device
 * state.
 */
#include "field/format/field_env.h"

#include <gmock/gmock.h>

#include <numbers>

#include "device/support/graphics_test.h"

namespace {

using math::Vector3;

constexpr float pi = std::numbers::pi_v<float>;

TEST(FieldEnv, SpeedsOfOneJumpToTheTarget) {
  SFieldEnv env;
  const SFieldCamera target{{1, 2, 3}, 0.5f, 0.25f, 90};
  EXPECT_FALSE(env.Approach(target, 1.0f / 60, 1.0f / 60));
  EXPECT_EQ(env.camera, target);
}

// The share is n / (n + speed), where n is the step in base steps: 1/4 at first, then 2/5 of the
// remaining 6. A speed of 1 is the exception and arrives at once, as the yaw shows. The result
// stays true while any component still has a gap.
TEST(FieldEnv, FasterFollowersCloseAShareOfTheGap) {
  SFieldEnv env;
  env.cameraSpeed = {3, 3, 3, 1, 1, 1};
  const SFieldCamera target{{8, 0, 0}, 1, 0.5f, 120};
  // At the base step, a speed of 3 closes a quarter of the gap; twice the step closes 2 / 5.
  EXPECT_TRUE(env.Approach(target, 1.0f / 60, 1.0f / 60));
  EXPECT_FLOAT_EQ(env.camera.at.x, 2);
  EXPECT_EQ(env.camera.yaw, 1);
  EXPECT_TRUE(env.Approach(target, 2.0f / 60, 1.0f / 60));
  EXPECT_FLOAT_EQ(env.camera.at.x, 2 + 6 * 0.4f);
  // No time moves nothing, but the gap is still there.
  EXPECT_TRUE(env.Approach(target, 0, 1.0f / 60));
  EXPECT_FLOAT_EQ(env.camera.at.x, 4.4f);
  // A step of 0 jumps.
  EXPECT_FALSE(env.Approach(target, 0, 0));
  EXPECT_EQ(env.camera, target);
}

// A yaw of 0 puts the eye on the negative z side, looking along positive z; a positive pitch
// raises it.
TEST(FieldEnv, TheEyeOrbitsBehindAndAbove) {
  const struct {
    float yaw, pitch;
    Vector3 eye;
  } cases[] = {{0, 0, {0, 0, -10}}, {0, pi / 2, {0, 10, 0}}, {pi / 2, 0, {-10, 0, 0}}};
  for (const auto& c : cases) {
    const Vector3 eye = velmo::field::eye_position({{1, 2, 3}, c.yaw, c.pitch, 10});
    EXPECT_NEAR(eye.x, 1 + c.eye.x, 1e-5);
    EXPECT_NEAR(eye.y, 2 + c.eye.y, 1e-5);
    EXPECT_NEAR(eye.z, 3 + c.eye.z, 1e-5);
  }
}

struct Applied : GraphicsTest {
  Applied() : GraphicsTest({32, 32}) {}
};

// The offset of (0, 2, 0) moves the target but not the eye, so it tilts the view instead of
// shifting it.
TEST_F(Applied, TheEnvironmentReachesTheDevice) {
  SFieldEnv env;
  env.camera = {{1, 0, 0}, 0, 0, 10};
  env.cameraOffset = {0, 2, 0};
  env.lightEnable[0] = 1;
  env.ambient = 0xFF102030;
  env.specular = 1;
  env.fogEnable = 1;
  env.fogColor = 0xFF808080;
  env.fogStart = 10;
  env.fogEnd = 90;
  // Left on by an earlier user of the device; once one light is enabled, Apply has to switch off
  // those the environment does not use.
  D3D_State().lights[3].enabled = true;
  env.Apply();

  EXPECT_EQ(D3DApp->view.eye, (Vector3{1, 0, -10}));
  EXPECT_EQ(D3DApp->view.target, (Vector3{1, 2, 0}));
  EXPECT_EQ(D3DApp->view.fov_y, env.fov);
  EXPECT_EQ(D3DApp->view.z_far, 2000);
  const gfx::State& state = D3D_State();
  EXPECT_TRUE(state.lighting);
  EXPECT_TRUE(state.lights[0].enabled);
  EXPECT_EQ(state.lights[0].light, env.lights[0]);
  EXPECT_FALSE(state.lights[3].enabled);
  EXPECT_EQ(state.ambient, 0xFF102030u);
  EXPECT_TRUE(state.specular);
  EXPECT_TRUE(state.fog.enabled);
  EXPECT_EQ(state.fog.vertex_mode, gfx::FogMode::Linear);
  EXPECT_EQ(state.fog.table_mode, gfx::FogMode::None);
  EXPECT_TRUE(state.fog.range);
  EXPECT_EQ(state.fog.color, 0xFF808080u);
  EXPECT_EQ(state.fog.end, 90);
}

// With no light and no fog enabled, Apply turns lighting off but leaves the light slots and the
// fog state as they were.
TEST_F(Applied, WithoutLightsLightingIsOffAndNoLightIsTouched) {
  SFieldEnv env;
  D3D_State().lights[2].enabled = true;
  const gfx::Fog fog = D3D_State().fog;
  env.Apply();
  EXPECT_FALSE(D3D_State().lighting);
  EXPECT_TRUE(D3D_State().lights[2].enabled);
  EXPECT_EQ(D3D_State().fog, fog);
}

}  // namespace

/*
 * Draws decals on small grounds and checks the result by reading pixels back or by counting draw
 * calls. Each test places a body on the ground, clears the screen, draws under the body with the
 * texture and render state set by the fixture, and captures the picture. World points are turned
 * into pixels with the same camera that drew them, so the screen transform has to be updated after
 * every change of view or projection.
 */
#include "field/collision/decal.h"

#include <gmock/gmock.h>

#include <numbers>

#include "device/graphics/camera.h"
#include "device/graphics/drawing.h"
#include "device/support/graphics_test.h"
#include "field/support/ground_meshes.h"

namespace {

using math::Vector3;

constexpr uint32_t green = 0xFF00FF00, red = 0xFFFF0000, blue = 0xFF0000FF;

/// A ramp that rises along x, seen a little from above and from the side, and a white picture with nothing round it.
struct DecalTest : GraphicsTest {
  DecalTest() : GraphicsTest({160, 120}) {
    collision = LoadGround(folder, GroundMesh().quad({0, 0}, {10, 10}, {0, 0, 4, 4}));
    picture = TextureOf(platform::Image({8, 8}, argb::white));
    gfx::State& state = D3D_State();
    state.lighting = false;
    state.cull = gfx::Cull::None;
    state.blend = {.enabled = true, .color = gfx::alpha_blending};
    // Outside the picture the border is sampled, so the white does not repeat across the rest of a
    // face that is larger than the decal.
    state.samplers[0].set_address(gfx::Address::Border);
    // Multiplies the picture's alpha with that of the decal's colour, so both can make a pixel
    // transparent.
    state.stages[0].alpha = {gfx::StageOp::Modulate};
    D3D_SetTexture(0, picture.get());
    D3D_SetViewMatrix({5, 8, -8}, {5, 2, 5}, {0, 1, 0});
    D3D_SetProjectionMatrix(0.9f, 160.0f / 120, 1, 100);
    // OnScreen reads the matrix this call refreshes, so it must come after the view and projection
    // are set.
    D3D_UpdateScreenTransform();
  }
  ~DecalTest() override { Collision_Release(nullptr); }

  static math::Point OnScreen(Vector3 point) {
    const Vector3 screen = transform_coord(point, D3DApp->screen.world_to_screen);
    return {static_cast<int32_t>(screen.x), static_cast<int32_t>(screen.y)};
  }

  Collision* collision = nullptr;
  Ref<D3DTexture> picture;
};

TEST_F(DecalTest, TheSoftDecalFollowsTheSlope) {
  // The ramp's height is 0.4 x, so it is 2 at x = 5, where the body stands.
  SCollisionBody body{.position = {5, 2, 5}, .radius = 1.5f, .height = 2};
  ASSERT_GE(Collision_PlaceBody(collision, body, body.position), 0);
  ClearScreen();
  EXPECT_EQ(Collision_DrawSoftDecal(collision, body, 0, 0.1f, green, {1, 1}, 3), body.face);
  const platform::Image shot = CaptureScreen();
  SaveShot(shot, "field-soft-decal");
  // Both ends lie on the ramp, the higher one up where it rises.
  EXPECT_TRUE(PixelIs(shot, OnScreen({4, 1.7f, 5}), green));
  EXPECT_TRUE(PixelIs(shot, OnScreen({6, 2.5f, 5}), green));
  EXPECT_TRUE(PixelIs(shot, OnScreen({4, 3.7f, 5}), argb::black));
  EXPECT_TRUE(PixelIs(shot, OnScreen({8, 3.3f, 5}), argb::black));
}

TEST_F(DecalTest, ThePlainDecalShadesBySlope) {
  SCollisionBody body{.position = {5, 2, 5}, .radius = 1.5f, .height = 2};
  ASSERT_GE(Collision_PlaceBody(collision, body, body.position), 0);
  ClearScreen();
  Collision_DrawDecal(collision, body, 0, 0.1f, green, {1, 1}, 1);
  const platform::Image shot = CaptureScreen();
  SaveShot(shot, "field-plain-decal");
  // The ramp's normal has y = cos(atan(0.4)), so green and alpha are scaled by 0.928.
  const math::Point middle = OnScreen({5, 2.1f, 5});
  const uint32_t shaded = shot.at(middle.x, middle.y);
  // The shift takes out green. It is scaled once by the shading and once more by blending over
  // black with the scaled alpha, giving about 220.
  EXPECT_NEAR(static_cast<int>(shaded >> 8 & 0xFF), 255 * 0.928 * 0.928, 3);
}

TEST_F(DecalTest, YawTurnsThePicture) {
  // The fixture's ramp goes first, and the member then points at the flat ground, so no released
  // pointer is kept.
  Collision_Release(nullptr);
  collision = LoadGround(folder, GroundMesh().quad({0, 0}, {10, 10}));
  // Red above blue, seen from straight above with +z up the screen.
  platform::Image halves({8, 8}, blue);
  halves.fill({0, 0, 8, 4}, red);
  const Ref<D3DTexture> picture = TextureOf(halves);
  D3D_SetTexture(0, picture.get());
  // The view looks straight down, so the up vector has to be z: y would be parallel to the view
  // and give no usable matrix.
  D3D_SetViewMatrix({5, 20, 5}, {5, 0, 5}, {0, 0, 1});
  D3D_UpdateScreenTransform();
  const struct {
    float yaw;
    Vector3 top, bottom;
  } cases[] = {{0, {5, 0, 6}, {5, 0, 4}}, {std::numbers::pi_v<float> / 2, {6, 0, 5}, {4, 0, 5}}};
  for (const auto& c : cases) {
    SCollisionBody body{.position = {5, 0, 5}, .radius = 2, .height = 2};
    ASSERT_GE(Collision_PlaceBody(collision, body, body.position), 0);
    ClearScreen();
    Collision_DrawSoftDecal(collision, body, c.yaw, 0.1f, argb::white, {1, 1}, 3);
    const platform::Image shot = CaptureScreen();
    EXPECT_TRUE(PixelIs(shot, OnScreen(c.top), red)) << c.yaw;
    EXPECT_TRUE(PixelIs(shot, OnScreen(c.bottom), blue)) << c.yaw;
  }
}

TEST_F(DecalTest, ABodyOverNothingDrawsNothing) {
  // The ground ends at x = 10 and the body is never placed, so it has no face to start from.
  SCollisionBody body{.position = {20, 0, 5}, .radius = 1};
  const uint64_t before = D3D_Device()->statistics().draws;
  EXPECT_EQ(Collision_DrawSoftDecal(collision, body, 0, 0.1f, green, {1, 1}, 3), -1);
  EXPECT_EQ(D3D_Device()->statistics().draws, before);
}

TEST_F(DecalTest, FacesWithoutAlphaAreSkippedButPassedThrough) {
  Collision_Release(nullptr);
  GroundMesh ground = GroundMesh().quad({0, 0}, {4, 10}, 0, 1).quad({4, 0}, {6, 10}, 0, 0).quad({6, 0}, {10, 10}, 0, 1);
  ground.colors = {0x00FFFFFF, 0xFFFFFFFF};
  collision = LoadGround(folder, ground);
  // The body stands on the invisible strip from x = 4 to 6, and its radius reaches from 3 to 7,
  // into both neighbours. Their two faces each make the four draws expected below.
  SCollisionBody body{.position = {5, 0, 5}, .radius = 2, .height = 2};
  ASSERT_GE(Collision_PlaceBody(collision, body, body.position), 0);
  const uint64_t before = D3D_Device()->statistics().draws;
  Collision_DrawDecal(collision, body, 0, 0.1f, green, {1, 1}, 3);
  // The middle strip is invisible; the faces on either side are still reached through it.
  EXPECT_EQ(D3D_Device()->statistics().draws - before, 4u);
}

}  // namespace

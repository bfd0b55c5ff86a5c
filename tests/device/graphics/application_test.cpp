/*
 * Checks the application object over the device's life: creation, presenting, loss, reset and
 * destruction, with the camera that outlasts a reset. The fixture registers a reset callback and
 * collects what it is told, so a test can compare the order of events with the state of its
 * resources. Failures are checked both by result code and by their text in the log.
 */
#include "device/graphics/application.h"

#include <gmock/gmock.h>

#include "device/graphics/camera.h"
#include "device/graphics/device_report.h"
#include "device/graphics/drawing.h"
#include "device/graphics/format_names.h"
#include "device/graphics/reset_callbacks.h"
#include "device/graphics/resources/plane.h"
#include "device/graphics/resources/surface.h"
#include "device/graphics/state/drawing_states.h"
#include "device/support/graphics_test.h"
#include "platform/support/near.h"

namespace {

using gfx::Format;
using platform::Image;
using platform::Result;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00;

struct Application : GraphicsTest {
  Application() : GraphicsTest({64, 32}) {
    recorder = D3D_AddResetCallback([this](ResetPhase phase, bool success) {
      // The success value is looked at only in the phase after the reset; before it there is no
      // outcome yet.
      calls.push_back(phase == ResetPhase::Before ? "before" : success ? "restored" : "failed");
    });
  }
  // The callback holds this and writes to calls, so it must be gone before the members are
  // destroyed.
  ~Application() override { D3D_RemoveResetCallback(recorder); }

  static Ref<D3DTexture> Target() {
    return D3D_CreateTexture({8, 8}, TextureUsage::RenderTarget, Format::Unknown, Pool::Default);
  }

  ResetCallbackId recorder;
  std::vector<std::string> calls;
};

TEST_F(Application, ReportsItselfInTheLog) {
  ReportVideoMemory();
  EXPECT_THAT(folder.log(), HasSubstr("Device Type: HAL\r\nBehavior: Hardware vp\r\nPixel Shader: 3.0\r\n"));
  EXPECT_THAT(folder.log(), ContainsRegex("Desktop: [0-9]+x[0-9]+x32\r\n\r\nChanged windowed mode: 64x32x32:0Hz"));
  EXPECT_THAT(folder.log(), HasSubstr("Back Buffer:  64x32(X8R8G8B8)\r\nDepth Buffer: 64x32(D24S8)\r\n"));
  EXPECT_THAT(folder.log(), HasSubstr("Non-Local Video Memory  : "));
}

TEST(DeviceReport, NamesDriversAndFormats) {
  // The driver's own version, 22.3.6, is taken and not the 4.5 in front. Parts that are not found
  // are 0.
  EXPECT_THAT(IdentifyAdapter({.version = "4.5 (Core Profile) Mesa 22.3.6-1 beta"}).driver_version,
              ElementsAre(22, 3, 6, 0));
  EXPECT_THAT(IdentifyAdapter({}).driver_version, ElementsAre(0, 0, 0, 0));
  // The value holds four characters, lowest byte first: 0x44, 0x58, 0x54, 0x35 are D, X, T, 5.
  EXPECT_EQ(GetFormatName(static_cast<Format>(0x35545844)), "DXT5");
  EXPECT_EQ(GetFormatName(static_cast<Format>(7)), "Unknown");
}

TEST_F(Application, FailsWithoutADevice) {
  EXPECT_EQ(D3DApp->SetDevice(99, DeviceType::Hardware), Result::InvalidCall);
  EXPECT_THAT(folder.log(), HasSubstr("D3DApp::SetDevice: D3DERR_INVALIDCALL"));
  // State guards must bear being made and destroyed without a device.
  const velmo::graphic::scene_state_t scene;
  EXPECT_EQ(D3DApp->Present(), Result::Fail);
  EXPECT_EQ(D3DApp->Reset(), Result::Fail);
  EXPECT_EQ(D3D_ColorFill({}, red), Result::Fail);
  EXPECT_FALSE(Target());
}

TEST_F(Application, PresentsExactlyTheFilledPixels) {
  D3D_ColorFill({}, green);
  D3D_ColorFillRect(math::Rect{3, 2, 10, 7}, red);
  EXPECT_EQ(D3DApp->Present(), Result::Ok);
  // The right and bottom edges are exclusive, so the filled part is 7 by 5 pixels.
  EXPECT_EQ(DrawnBounds(graphics.display().presented(), green), (math::Rect{3, 2, 10, 7}));
}

TEST_F(Application, ViewportFollowsTheRenderTarget) {
  const Ref<D3DTexture> target = Target();
  ASSERT_EQ(D3D_SetRenderTarget(target.get()), Result::Ok);
  EXPECT_EQ(D3D_State().viewport, (gfx::Viewport{0, 0, 8, 8}));
  ASSERT_EQ(D3D_SetRenderTarget(nullptr), Result::Ok);
  EXPECT_EQ(D3D_State().viewport, (gfx::Viewport{0, 0, 64, 32}));
  // An ordinary texture was not created as a render target, so it is refused.
  EXPECT_EQ(D3D_SetRenderTarget(TextureOf(Image({1, 1})).get()), Result::InvalidCall);
}

TEST_F(Application, TouchesNothingWhileTheDeviceIsStillLost) {
  const Ref<D3DTexture> target = Target();
  D3D_Device()->lose();
  EXPECT_EQ(D3DApp->Present(), Result::DeviceLost);
  // Reset has to find the loss before it calls anyone or releases anything: the target keeps its
  // texture and the callback hears nothing.
  EXPECT_EQ(D3DApp->Reset(), Result::DeviceLost);
  EXPECT_TRUE(target->Texture());
  EXPECT_TRUE(calls.empty());
  EXPECT_THAT(folder.log(), HasSubstr("D3DApplication::Present: D3DERR_DEVICELOST\r\nD3DApplication::Reset: "));
}

TEST_F(Application, ResourcesComeThroughAResetAndOneThatFailedBefore) {
  WritePicture("cell.png", Image({2, 2}, green));
  const Ref<D3DPlane> plane = D3D_LoadPlane("cell.png", PlaneKind::Surface);
  const Ref<D3DSurface> depth = D3D_CreateDepthStencilSurface({16, 16});
  const Ref<D3DTexture> target = Target();
  // The target is still set when the first reset comes, so the resets also have to cope with a
  // bound resource.
  D3D_SetRenderTarget(target.get());
  D3D_ColorFillRect(math::Rect{0, 0, 4, 2}, red);

  // An empty back buffer makes the reset fail after the resources were released, so they hold
  // nothing until the next one succeeds.
  EXPECT_EQ(D3DApp->Reset(PresentParameters{.back_buffer_size = {0, 0}}), Result::InvalidCall);
  EXPECT_FALSE(target->Texture() || plane->Surface() || depth->Surface());
  ASSERT_EQ(D3DApp->Reset(PresentParameters{.back_buffer_size = {20, 10}, .windowed = false}), Result::Ok);
  ASSERT_EQ(LoseAndResetDevice(), Result::Ok);

  // Three resets give three pairs, the first of them failed.
  EXPECT_THAT(calls, ElementsAre("before", "failed", "before", "restored", "before", "restored"));
  EXPECT_THAT(folder.log(), HasSubstr("Changed fullscreen mode: 20x10x32"));
  EXPECT_EQ(plane->Surface()->read(), Image({2, 2}, green));
  EXPECT_EQ(depth->Surface()->size(), (math::Size{16, 16}));
  ClearScreen();
  target->Draw({0, 0, 8, 8});
  // The red part filled before the failed reset is still there after all three.
  EXPECT_EQ(DrawnBounds(CaptureScreen()), (math::Rect{0, 0, 4, 2}));
}

TEST_F(Application, CallbackMayRemoveItself) {
  int count = 0;
  // Declared on its own first, because the callback refers to id and reads it only when the reset
  // runs.
  ResetCallbackId id{};
  id = D3D_AddResetCallback([&](ResetPhase, bool) { count += D3D_RemoveResetCallback(id); });
  LoseAndResetDevice();
  // The removal happens while the callbacks are being called. A successful one adds 1, and any
  // further try would add 0.
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(D3D_RemoveResetCallback(id));
}

TEST_F(Application, HoldersMayOutliveIt) {
  const Ref<D3DPlane> plane = D3D_CreateTexturePlane({4, 4});
  const Ref<D3DTexture> texture = plane->Texture();
  D3DApplication::Destroy();
  // The lists are emptied although plane and texture are still held; the objects stay valid but
  // have nothing to draw with.
  EXPECT_EQ(TextureList.Size() + PlaneList.Size(), 0);
  EXPECT_FALSE(texture->Texture());
  EXPECT_EQ(plane->Draw(), Result::Fail);
}

TEST_F(Application, ProjectsAndPicksThroughTheSameCamera) {
  D3D_SetViewMatrix({0, 0, -10}, {}, {0, 1, 0});
  D3D_SetProjectionMatrix(math::half_pi, 2, 1, 100);
  SetFieldViewport(math::Rect{8, 4, 40, 20});
  D3D_UpdateScreenTransform();
  EXPECT_TRUE(Near(D3DApp->screen.view_direction, {0, 0, 1}));
  EXPECT_FLOAT_EQ(D3DApp->screen.screen_scale, 8);
  // The point is 10 in front of the camera, at 10 / (2 * 10) = 0.5 across and 5 / 10 = 0.5 up. In
  // the field of 32 x 16 at (8, 4) that is x = 8 + 0.75 * 32 = 32 and y = 4 + 0.25 * 16 = 8. The
  // depth is 100 / 99 * (1 - 1 / 10) = 10 / 11.
  EXPECT_TRUE(Near(transform_coord({10, 5, 0}, D3DApp->screen.world_to_screen), {32, 8, 10.0f / 11}));

  LoseAndResetDevice();
  // On the whole 64 x 32 screen the same point is at (0.75 * 64, 0.25 * 32).
  EXPECT_TRUE(Near(ScreenToWorldRay(48, 8).at(10), {10, 5, 0}));
  // With a rectangle the position counts from its corner: (32 - 8, 8 - 4) = (24, 4).
  EXPECT_TRUE(Near(ScreenToWorldRay(24, 4, math::Rect{8, 4, 40, 20}).at(10), {10, 5, 0}));
}

}  // namespace

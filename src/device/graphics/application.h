#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/screen/screen.h"
#include "device/graphics/adapter.h"
#include "platform/gfx/device.h"
#include "platform/gfx/display.h"
#include "platform/gfx/format.h"
#include "platform/gfx/state.h"
#include "platform/math/matrix.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/result.h"

struct PresentParameters {
  math::Size back_buffer_size{VirtualScreenWidth, VirtualScreenHeight};
  gfx::Format back_buffer_format = gfx::Format::Unknown;  ///< `Unknown` takes the desktop's.
  gfx::Format depth_format = gfx::Format::D16;            ///< `Unknown` for no depth buffer.
  bool windowed = true;
  bool vsync = true;
  int multisample = 0;  ///< Samples per pixel, 0 for one with no multisampling.
};

/// What `D3DApplication::SetDevice` asks for. Start-up and the settings fill it in.
inline PresentParameters DevicePresentParameters;

/// The arguments of the last `D3D_SetViewMatrix` and `D3D_SetProjectionMatrix`.
struct ViewParameters {
  math::Vector3 eye, target, up;
  float fov_y = 0, aspect = 0, z_near = 0, z_far = 0;
};

/// What the last `D3D_UpdateScreenTransform` worked out.
struct ScreenTransform {
  math::Vector3 view_direction;
  float screen_scale = 0;  ///< Pixels across for one unit at a view depth of 1.
  math::Matrix viewport_matrix, view_projection, world_to_screen;
};

/// The owner of the graphics device, which it carries through a loss together with every texture, plane, surface and
/// effect. There is at most one, `D3DApp`.
///
///     D3DApplication::Create(&display);
///     D3DApp->SetDevice(0, DeviceType::Hardware);
///     ...draw; see drawing.h and camera.h...
///     if (D3DApp->Present() == Result::DriverInternalError) D3DApp->Reset();
///     D3DApplication::Destroy();
///
/// The current matrices and viewport are those of `D3D_State()`. Failures are logged where they arise.
class D3DApplication {
 public:
  /// Replaces `D3DApp`. Without a display there is none afterwards. The display must outlive it.
  static bool Create(gfx::Display* display);

  /// Resources that are still held lose their contents, and draw nothing from then on.
  static void Destroy();

  platform::Result SetAdapter(uint32_t adapter, DeviceType type);

  /// Makes the device from `DevicePresentParameters`, and writes a report on it into the log. Its state is the default
  /// one, except that stage 0 multiplies the texture's alpha by the vertices'.
  platform::Result SetDevice(uint32_t adapter, DeviceType type);

  /// Brings a lost device back, or changes its parameters. The matrices stay; all other state is as after `SetDevice`.
  /// `DeviceLost`, with nothing touched, means that it is too early.
  platform::Result Reset(const std::optional<PresentParameters>& parameters = {});

  platform::Result Present();

  /// Null until `SetDevice` has succeeded.
  gfx::Device* Device() const { return device_.get(); }
  const PresentParameters& Parameters() const { return parameters_; }

  uint32_t Adapter() const { return adapter_; }
  DeviceType Type() const { return type_; }
  const AdapterIdentifier& Identifier() const { return identifier_; }
  bool SupportsFullScreen() const { return supports_full_screen_; }
  bool SupportsWindowed() const { return supports_windowed_; }

  /// Whether the device can have a depth buffer of the format `depth` beside a back buffer of the format `target`.
  bool AcceptsDepthFormat(gfx::Format depth, gfx::Format target) const;
  /// Whether a picture of the format can have `samples` per pixel; 0 means no multisampling.
  bool AcceptsMultiSample(gfx::Format format, int samples) const;

  DisplayMode DesktopMode() const;

  /// The desktop's mode, or in full screen that of the back buffer.
  DisplayMode CurrentMode() const;

  DeviceCaps caps;
  ViewParameters view;
  ScreenTransform screen;

 private:
  explicit D3DApplication(gfx::Display& display) : display_(display) {}
  ~D3DApplication();

  gfx::DeviceSettings SettleDeviceSettings();
  platform::Result CreateDevice();
  platform::Result ResetDevice();

  gfx::Display& display_;
  std::unique_ptr<gfx::Device> device_;
  PresentParameters parameters_;
  uint32_t adapter_ = 0;
  DeviceType type_ = DeviceType::Hardware;
  AdapterIdentifier identifier_;
  bool supports_full_screen_ = false;
  bool supports_windowed_ = false;
};

/// Null before `D3DApplication::Create` and after `D3DApplication::Destroy`.
inline D3DApplication* D3DApp = nullptr;

/// Null while there is no device.
inline gfx::Device* D3D_Device() { return D3DApp ? D3DApp->Device() : nullptr; }

/// The device's state, to read, assign and guard: `gfx::Scoped cull(D3D_State().cull, gfx::Cull::None);`
/// While there is no device it is a state that nothing draws with.
gfx::State& D3D_State();

/// All zero while there is no device.
math::Rect D3D_BackBufferRect();

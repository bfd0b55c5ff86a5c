/*
 * Owns the one D3DApp and, through it, the graphics device, from creation through resets to its
 * end. Create makes the application, SetDevice then chooses an adapter and builds the device, and
 * Reset changes the parameters of a living device. Around a reset the listed effects, surfaces,
 * planes and textures are released and restored, with the reset callbacks told before and after.
 * The free functions at the end give drawing code a usable answer even when there is no device.
 */
#include "device/graphics/application.h"

#include <string_view>
#include <vector>

#include "base/screen/screen.h"
#include "device/font/font.h"
#include "device/graphics/device_report.h"
#include "device/graphics/failure_log.h"
#include "device/graphics/reset_callbacks.h"
#include "device/graphics/resources/effect.h"
#include "device/graphics/resources/image_file_cache.h"
#include "device/graphics/resources/plane.h"
#include "device/graphics/resources/resource_lock.h"
#include "device/graphics/resources/surface.h"
#include "device/graphics/resources/texture.h"
#include "device/mesh/object.h"
#include "platform/gfx/scoped.h"

using platform::Result;

namespace {

/// 2D drawing fades textures through their vertices, whose alpha the device would ignore by default.
void SetInitialState(gfx::State& state) { state.stages[0].alpha.op = gfx::StageOp::Modulate; }

// Reset calls this before the device is reset, and RestoreDefaultPool brings the resources back
// afterwards.
void ReleaseDefaultPool() {
  D3DEffectList.ForEach(&D3DEffect::OnLostDevice);
  SurfaceList.ForEach(&D3DSurface::ReleaseForReset);
  PlaneList.ForEach(&D3DPlane::ReleaseForReset);
  TextureList.ForEach(&D3DTexture::ReleaseForReset);
}

Result RestoreDefaultPool() {
  D3DEffectList.ForEach(&D3DEffect::OnResetDevice);
  // Textures, planes and surfaces come back in the reverse of the order in which they were
  // released. The first failure stops the work, and the lists after it stay unrestored.
  Result result = TextureList.UntilFailure(&D3DTexture::Restore);
  if (succeeded(result)) result = PlaneList.UntilFailure(&D3DPlane::RestoreSurface);
  if (succeeded(result)) result = SurfaceList.UntilFailure(&D3DSurface::Restore);
  return result;
}

}  // namespace

bool D3DApplication::Create(gfx::Display* display) {
  // The old application and its device are gone before the new one is made. Without a display
  // there is then no application at all, and the answer is false.
  Destroy();
  if (display) D3DApp = new D3DApplication(*display);
  return D3DApp != nullptr;
}

void D3DApplication::Destroy() {
  // The pointer stays set while the destructor runs. Deleting null does nothing, so a second call
  // is harmless.
  delete D3DApp;
  D3DApp = nullptr;
}

// The holders of a resource may outlive the device, so it is emptied here and destroyed by the last of them.
D3DApplication::~D3DApplication() {
  // The fonts are released before the lock is taken and before the lists are abandoned. The device
  // goes last, after everything that was emptied above.
  D3DFont::ReleaseAll();
  const velmo::scoped_lock_t lock(ResourceLock);
  DestroyAllMeshObjects();
  D3DEffectList.Abandon();
  SurfaceList.Abandon();
  PlaneList.Abandon();
  TextureList.Abandon();
  ClearFileCache();
  ReleaseImagingFactory();
  device_.reset();
}

Result D3DApplication::SetAdapter(uint32_t adapter, DeviceType type) {
  const bool known_type = type >= DeviceType::Hardware && type <= DeviceType::NullReference;
  // A bad type or adapter is refused before any member changes.
  if (!known_type || adapter >= Monitors().size()) return LogIfFailed("", Result::InvalidCall);
  adapter_ = adapter;
  type_ = type;
  caps = {};
  // SetDevice comes here with no device, so the default stands until CreateDevice puts in the
  // driver's value.
  if (device_) caps.max_anisotropy = device_->driver().max_anisotropy;
  supports_full_screen_ = gfx::is_texture_format(gfx::Format::X8R8G8B8);
  supports_windowed_ = gfx::is_texture_format(DesktopMode().format);
  return Result::Ok;
}

Result D3DApplication::SetDevice(uint32_t adapter, DeviceType type) {
  parameters_ = DevicePresentParameters;
  // The old device is dropped before the new choice is checked, so any failure below leaves the
  // application without one.
  device_.reset();
  Result result = SetAdapter(adapter, type);
  if (succeeded(result)) result = CreateDevice();
  if (failed(result)) return LogIfFailed("D3DApp::SetDevice", result);
  LogAdapter(*this);
  D3D_LogDisplayMode();
  return Result::Ok;
}

bool D3DApplication::AcceptsDepthFormat(gfx::Format depth, gfx::Format target) const {
  // The two formats are tested apart: every depth format that passes goes with every target that
  // passes.
  return gfx::DepthBuffer::holds(depth) && gfx::is_texture_format(target);
}

// The device draws every picture with one sample per pixel.
bool D3DApplication::AcceptsMultiSample(gfx::Format, int samples) const { return samples == 0; }

Result D3DApplication::CreateDevice() {
  if (!AcceptsMultiSample(parameters_.back_buffer_format, parameters_.multisample)) return Result::InvalidCall;
  device_ = gfx::Device::create(display_, SettleDeviceSettings());
  if (!device_) return Result::NotAvailable;
  // Each new device needs this, as does each reset; ResetDevice does it for the latter.
  SetInitialState(device_->state());
  identifier_ = IdentifyAdapter(device_->driver());
  caps.max_anisotropy = device_->driver().max_anisotropy;
  return Result::Ok;
}

gfx::DeviceSettings D3DApplication::SettleDeviceSettings() {
  // The format found is written back, so that CurrentMode reports the real one and not Unknown.
  if (parameters_.back_buffer_format == gfx::Format::Unknown) parameters_.back_buffer_format = DesktopMode().format;
  return {.size = parameters_.back_buffer_size,
          .format = parameters_.back_buffer_format,
          .depth_format = parameters_.depth_format,
          .vsync = parameters_.vsync};
}

Result D3DApplication::Reset(const std::optional<PresentParameters>& parameters) {
  constexpr std::string_view operation = "D3DApplication::Reset";
  const velmo::scoped_lock_t lock(ResourceLock);
  if (!device_) return Result::Fail;
  // A lost device is turned away before the callbacks run and before anything is released.
  if (device_->status() == Result::DeviceLost) return LogIfFailed(operation, Result::DeviceLost);

  NotifyResetCallbacks(ResetPhase::Before, false);
  ReleaseDefaultPool();
  // Without new parameters the current ones are used again. New ones are kept even if the reset
  // then fails.
  if (parameters) parameters_ = *parameters;
  Result result = ResetDevice();
  if (succeeded(result)) result = RestoreDefaultPool();
  if (succeeded(result)) D3D_LogDisplayMode();
  LogIfFailed(operation, result);
  // Each Before is followed by an After, on failure too, with the outcome as its argument. Both
  // calls are made while ResourceLock is held.
  NotifyResetCallbacks(ResetPhase::After, succeeded(result));
  return result;
}

Result D3DApplication::ResetDevice() {
  // Picking reads the matrices between frames, before anything has set them again.
  gfx::State& state = device_->state();
  // These put the three matrices back when the function returns, which is after SetInitialState.
  const gfx::Scoped world(state.world), view_matrix(state.view), projection(state.projection);
  if (!AcceptsMultiSample(parameters_.back_buffer_format, parameters_.multisample)) return Result::InvalidCall;
  const Result result = device_->reset(SettleDeviceSettings());
  SetInitialState(state);
  return result;
}

Result D3DApplication::Present() {
  // Without a device this fails silently; only the device's own result goes to the log.
  return device_ ? LogIfFailed("D3DApplication::Present", device_->present()) : Result::Fail;
}

DisplayMode D3DApplication::DesktopMode() const {
  const std::vector<math::Rect> monitors = Monitors();
  // An adapter number that no longer has a monitor falls back to the first, so the list must hold
  // at least one. The format is not asked for and stays at the X8R8G8B8 of DisplayMode.
  const math::Rect& monitor = adapter_ < monitors.size() ? monitors[adapter_] : monitors.front();
  return {.size = monitor.size(), .refresh_rate = display_.refresh_rate()};
}

DisplayMode D3DApplication::CurrentMode() const {
  // A window leaves the monitor in its desktop mode, whatever the size of the back buffer.
  if (parameters_.windowed) return DesktopMode();
  return {parameters_.back_buffer_size, parameters_.back_buffer_format, display_.refresh_rate()};
}

gfx::State& D3D_State() {
  if (gfx::Device* device = D3D_Device()) return device->state();
  // Callers may set states without testing for a device. What they write here reaches no picture,
  // but it stays for the next caller.
  static gfx::State unused;
  return unused;
}

math::Rect D3D_BackBufferRect() {
  const gfx::Device* device = D3D_Device();
  return device ? device->back_buffer()->bounds() : math::Rect{};
}

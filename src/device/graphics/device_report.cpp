/*
 * Writes the adapter, the screen mode with its buffers, and the video memory to the log.
 * `IdentifyAdapter` turns the driver's texts into the identifier that `LogAdapter` reads back from
 * the application it is given. The other two reports find the device through `D3D_Device()` and
 * write nothing without one.
 */
#include "device/graphics/device_report.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "base/log/log.h"
#include "base/text/byte_size.h"
#include "device/graphics/failure_log.h"
#include "device/graphics/format_names.h"
#include "device/graphics/resources/resource_lock.h"
#include "platform/gfx/video_memory.h"
#include "platform/text/sjis.h"

namespace {

/// The driver's own version is the last dotted number of a text such as "4.5 (Core Profile) Mesa 22.3.6-1".
std::array<int, 4> DriverVersion(std::string_view text) {
  // Finds the last dot, then the last space before it. In "4.5 (Core Profile) Mesa 22.3.6-1" that
  // leads to "22.3.6-1". Without a space `npos + 1` wraps to 0, so the whole text is read.
  const size_t word = text.find_last_of(' ', text.rfind('.')) + 1;
  const char* next = text.data() + word;
  const char* const end = text.data() + text.size();
  std::array<int, 4> version{};
  for (int& number : version) {
    // Reads up to four numbers and stops at the first character after a number that isn't a dot,
    // so "22.3.6-1" gives 22, 3, 6 and 0. The end has to be tested before the character is read.
    // Where no digits stand, the number stays 0.
    next = std::from_chars(next, end, number).ptr;
    if (next == end || *next++ != '.') break;
  }
  return version;
}

std::string_view DeviceTypeName(DeviceType type) {
  switch (type) {
    case DeviceType::Hardware: return "HAL";
    case DeviceType::Reference: return "REF";
    case DeviceType::NullReference: return "NULLREF";
    default: return "Unknown";
  }
}

bool ProcessesVerticesInHardware(const DeviceCaps& caps) {
  return caps.hardware_transform && caps.vertex_shader > ShaderVersion{1, 1};
}

void LogDesktop(const DisplayMode& mode) {
  const int bits = GetFormatBitsPerPixel(mode.format);
  // A rate of 0 is left out of the line instead of being shown as 0Hz.
  if (mode.refresh_rate == 0) {
    LogPrintf("Desktop: %dx%dx%d", mode.size.width, mode.size.height, bits);
  } else {
    LogPrintf("Desktop: %dx%dx%d(%dHz)", mode.size.width, mode.size.height, bits, mode.refresh_rate);
  }
}

void LogMemory(std::string_view label, const std::optional<gfx::MemoryAmount>& known) {
  // An unknown amount is passed to the failure log as `NotAvailable`, and the labelled line still
  // follows with a default amount, so the report keeps its shape.
  if (!known) LogIfFailed("", platform::Result::NotAvailable);
  const gfx::MemoryAmount amount = known.value_or(gfx::MemoryAmount{});
  LogPrintf("%-24s: %s(free: %s)", label, FormatByteSize(amount.total), FormatByteSize(amount.free));
}

}  // namespace

// The texts are converted from UTF-8 to Shift-JIS. `driver` takes the vendor's text, which
// `LogAdapter` prints on its file name line.
AdapterIdentifier IdentifyAdapter(const gfx::DriverInfo& driver) {
  return {.description = sjis::from_utf8(driver.renderer),
          .driver = sjis::from_utf8(driver.vendor),
          .driver_version = DriverVersion(driver.version)};
}

void LogAdapter(const D3DApplication& application) {
  const auto& [description, driver, version] = application.Identifier();
  const DeviceCaps& caps = application.caps;
  LogPrintf("Display Driver Name: %s", description);
  LogPrintf("Driver File Name: %s", driver);
  // The padding turns 22, 3, 6, 0 into "22.03.06.0000".
  LogPrintf("Driver Version: %d.%02d.%02d.%04d", version[0], version[1], version[2], version[3]);
  LogPrintf("Device Type: %s", DeviceTypeName(application.Type()));
  LogPrintf("Behavior: %s", ProcessesVerticesInHardware(caps) ? "Hardware vp" : "Software vp");
  LogPrintf("Pixel Shader: %d.%d", caps.pixel_shader.major, caps.pixel_shader.minor);
  LogPrintf("Vertex Shader: %d.%d", caps.vertex_shader.major, caps.vertex_shader.minor);
  LogDesktop(application.DesktopMode());
}

void D3D_LogDisplayMode() {
  const gfx::Device* device = D3D_Device();
  if (!device) return;
  const PresentParameters& parameters = D3DApp->Parameters();
  const DisplayMode mode = D3DApp->CurrentMode();
  // The size comes from the parameters, but the bits and the refresh rate come from the current
  // mode, which for a window is the desktop's.
  LogPrintf(
      parameters.windowed ? "\r\nChanged windowed mode: %dx%dx%d:%dHz" : "\r\nChanged fullscreen mode: %dx%dx%d:%dHz",
      parameters.back_buffer_size.width, parameters.back_buffer_size.height, GetFormatBitsPerPixel(mode.format),
      mode.refresh_rate);

  // From here on the sizes and formats are those of the device's own target and depth buffer, not
  // the ones asked for. Without a depth buffer its line is left out.
  const gfx::Texture& target = *device->target();
  LogPrintf("Back Buffer:  %dx%d(%s)", target.size().width, target.size().height, GetFormatName(target.format()));
  if (const gfx::DepthBufferPtr& depth = device->depth_buffer()) {
    LogPrintf("Depth Buffer: %dx%d(%s)", depth->size().width, depth->size().height, GetFormatName(depth->format()));
  }
}

void ReportVideoMemory() {
  // The lock is taken before the device is looked up and held to the end, so a thread that changes
  // the device or its resources under the same lock can't do so halfway through the report.
  const velmo::scoped_lock_t lock(ResourceLock);
  if (!D3D_Device()) return;
  const gfx::VideoMemory memory = gfx::query_video_memory();
  LogPrintf("\r\n%-24s: %s", "AvailableTextureMem", FormatByteSize(memory.all ? memory.all->free : 0));
  LogMemory("Video Memory", memory.all);
  LogMemory("Local Video Memory", memory.on_card);
  LogMemory("Non-Local Video Memory", memory.borrowed);
  // Texture memory has no figure of its own and repeats that of all video memory.
  LogMemory("Texture Memory", memory.all);
}

/*
 * Turns the stored display settings into DevicePresentParameters, the shared structure from which
 * the device is made. LoadDisplaySettings fills in size and mode, then ProbeDisplayFormats settles
 * the formats against what the adapter accepts. Each probe relies on the one before: the depth
 * format is tested with the back buffer's format, and the samples with both. D3DApp must therefore
 * exist before any of this runs.
 */
#include "app/startup/display_settings.h"

#include "base/screen/screen.h"
#include "base/settings/registry.h"
#include "device/graphics/application.h"

using gfx::Format;

namespace {

/// Full colour only where the adapter has a mode of 32 bits.
Format BackBufferFormat(bool windowed) {
  if (windowed) return D3DApp->DesktopMode().format;
  return ReadRegistryDword("Fullcolor", 1) && D3DApp->SupportsFullScreen() ? Format::X8R8G8B8 : Format::R5G6B5;
}

// An adapter that offers no choice keeps the depth format that the parameters already hold.
void ProbeDepthFormat(PresentParameters& present) {
  if (!D3DApp->caps.depth_format_choice) return;
  const auto stored = static_cast<Format>(ReadRegistryDword("DepthFormat", 0));
  present.depth_format = ChooseDepthFormat(
      stored, [&](Format depth) { return D3DApp->AcceptsDepthFormat(depth, present.back_buffer_format); });
}

// Both checks stay, the colour buffer's format and the depth buffer's: the device is asked only for a number of samples
// that both take.
void ProbeMultiSample(PresentParameters& present) {
  if (present.multisample == 0) return;
  if (!D3DApp->AcceptsMultiSample(present.back_buffer_format, present.multisample) ||
      !D3DApp->AcceptsMultiSample(present.depth_format, present.multisample))
    present.multisample = 0;
}

}  // namespace

// Both sides must be positive and neither may exceed the largest texture. A stored 0 by 600 fails
// as a whole and gives the default pair, not a mix of 600 and a default width.
math::Size StoredScreenSize() {
  const math::Size size{ReadRegistryDword("ScreenWidth", VirtualScreenWidth),
                        ReadRegistryDword("ScreenHeight", VirtualScreenHeight)};
  const bool possible =
      std::min(size.width, size.height) > 0 && std::max(size.width, size.height) <= gfx::max_texture_size;
  return possible ? size : math::Size{VirtualScreenWidth, VirtualScreenHeight};
}

// The order is the stored format, D24S8, D24X4S4, then D15S1, which is returned without asking
// `accepts`.
Format ChooseDepthFormat(Format stored, const std::function<bool(Format)>& accepts) {
  if (stored != Format::Unknown && accepts(stored)) return stored;
  for (const Format best : {Format::D24S8, Format::D24X4S4}) {
    if (accepts(best)) return best;
  }
  return Format::D15S1;
}

void ProbeDisplayFormats() {
  PresentParameters& present = DevicePresentParameters;
  present.back_buffer_format = BackBufferFormat(present.windowed);
  ProbeDepthFormat(present);
  present.vsync = ReadRegistryDword("Vsync", 1) != 0;
  ProbeMultiSample(present);
}

void LoadDisplaySettings() {
  // The size goes first because the back buffer below is built from ScreenWidth and ScreenHeight.
  SetScreenSize(LauncherScreenSize.value_or(StoredScreenSize()));
  DevicePresentParameters = {.back_buffer_size = {ScreenWidth, ScreenHeight},
                             .windowed = !ReadRegistryDword("Fullscreen", 0)};
  ProbeDisplayFormats();
}

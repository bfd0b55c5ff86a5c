#include "app/startup/display_settings.h"

#include "base/screen/screen.h"
#include "base/settings/registry.h"
#include "device/graphics/application.h"

using gfx::Format;

namespace {

Format StoredDepthFormat() {
  const auto format = static_cast<Format>(ReadRegistryDword("DepthFormat", 0));
  return is_depth_format(format) ? format : Format::D24S8;
}

}  // namespace

math::Size StoredScreenSize() {
  const math::Size size{ReadRegistryDword("ScreenWidth", VirtualScreenWidth),
                        ReadRegistryDword("ScreenHeight", VirtualScreenHeight)};
  const bool possible =
      std::min(size.width, size.height) > 0 && std::max(size.width, size.height) <= gfx::max_texture_size;
  return possible ? size : math::Size{VirtualScreenWidth, VirtualScreenHeight};
}

void ProbeDisplayFormats() {
  PresentParameters& present = DevicePresentParameters;
  const bool full_color = present.windowed || ReadRegistryDword("Fullcolor", 1);
  present.back_buffer_format = full_color ? Format::X8R8G8B8 : Format::R5G6B5;
  present.depth_format = StoredDepthFormat();
  present.vsync = ReadRegistryDword("Vsync", 1) != 0;
}

void LoadDisplaySettings() {
  SetScreenSize(LauncherScreenSize.value_or(StoredScreenSize()));
  DevicePresentParameters = {.back_buffer_size = {ScreenWidth, ScreenHeight},
                             .windowed = !ReadRegistryDword("Fullscreen", 0)};
  ProbeDisplayFormats();
}

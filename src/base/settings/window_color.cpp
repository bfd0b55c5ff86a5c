#include "base/settings/window_color.h"

namespace {

constexpr std::string_view value_name = "WndColorHSV";

platform::Setting AsSetting(const WindowColor& color) {
  return platform::Setting::binary(platform::object_bytes(color));
}

}  // namespace

WindowColor ReadWindowColor() {
  return ReadRegistryRecord<WindowColor>(RegistryHive::Product, main_section, value_name).value_or(WindowColor());
}

RegistryWrite WriteWindowColor(const WindowColor& color) {
  return WriteRegistryValueIfChanged(main_section, value_name, AsSetting(color), AsSetting(WindowColor()));
}

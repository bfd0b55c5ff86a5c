#include "app/startup/pad_identity.h"

#include "base/settings/registry.h"

PadIdentity ReadPadIdentity(int32_t pad_state) {
  constexpr std::string_view name = "PadIdentity";
  if (pad_state <= 0) return {};
  return {.chosen = true,
          .port = ReadRegistryRecord<int32_t>(RegistryHive::Product, main_section, name),
          .joystick = ReadRegistryRecord<platform::JoystickId>(RegistryHive::Product, main_section, name)};
}

/*
 * Reads which pad the player has chosen; a `pad_state` of zero or less leaves the choice to the
 * game.
 */
#include "app/startup/pad_identity.h"

#include "base/settings/registry.h"

PadIdentity ReadPadIdentity(int32_t pad_state) {
  constexpr std::string_view name = "PadIdentity";
  if (pad_state <= 0) return {};
  const auto port = ReadRegistryRecord<int32_t>(RegistryHive::Product, main_section, name);
  // An absent port compares as less than 0, so it stays absent, like one out of range.
  return {.chosen = true,
          .port = port >= 0 && port < platform::gamepad_ports ? port : std::nullopt,
          .joystick = ReadRegistryRecord<platform::JoystickId>(RegistryHive::Product, main_section, name)};
}

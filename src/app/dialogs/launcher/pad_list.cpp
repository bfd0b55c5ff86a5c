/*
 * Lists the pads for the launcher and keeps the player's choice in the registry as an identity: a
 * port number for a gamepad, the bytes of its id for a joystick.
 */
#include "app/dialogs/launcher/pad_list.h"

#include <fmt/printf.h>

#include "app/startup/pad_identity.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

using platform::Setting;

namespace {

constexpr std::string_view identity_name = "PadIdentity";

// Labels and identities are added in pairs, so one index serves both. Ports are stored from 0 and
// shown from 1: port 0 reads "Port 1".
PadDeviceLists Probe(const PadIdentity& chosen) {
  PadDeviceLists list;
  const auto add = [&](std::string label, Setting identity, bool is_chosen) {
    if (is_chosen) list.selected = static_cast<int>(list.labels.size());
    list.labels.push_back(std::move(label));
    list.identities.push_back(std::move(identity));
  };
  platform::Pads& pads = platform::host().pads();
  for (int port = 0; port < platform::gamepad_ports; ++port) {
    add(fmt::sprintf("XInput: Port %d　%s"_sjis, port + 1, pads.read_gamepad(port) ? "接続中"_sjis : ""),
        Setting::number(port), chosen.port == port);
  }
  for (const platform::JoystickInfo& joystick : pads.joysticks()) {
    add(joystick.name, Setting::binary(platform::object_bytes(joystick.id)), chosen.joystick == joystick.id);
  }
  return list;
}

}  // namespace

PadDeviceLists ListPadDevices() {
  if (!PadEnable || PadState <= 0) return {};
  // Should a driver crash the program now, the next start chooses its pad by itself.
  WriteRegistryDwordIfChanged(main_section, "PadState", 0, 0);
  // The state is passed from memory, as the registry holds 0 at this moment.
  PadDeviceLists list = Probe(ReadPadIdentity(PadState));
  WriteRegistryDword(1, main_section, "PadState");
  // The chosen pad is not connected or none was chosen yet. The extra label gets no identity, so
  // its index equals the number of identities, by which the page knows not to store it.
  if (list.selected < 0) {
    list.selected = static_cast<int>(list.labels.size());
    list.labels.push_back("選択してください"_sjis);
  }
  return list;
}

void SetPadIdentity(const Setting& identity) {
  WriteRegistryValue(RegistryHive::Product, main_section, identity_name, identity);
}

void ResetPadSettings() {
  ResetOptions({&PadEnable, &PadState});
  DeleteRegistryValue(RegistryHive::Product, main_section, identity_name);
}

/*
 * Chooses the pad that later polls read and logs what it can do. `SetPadDevice` first forgets the
 * former pad, then opens either a gamepad port or a joystick, so at most one of `xinput` and
 * `joystick_` is set. Which one it is decides the path that `Poll` takes.
 */
#include <algorithm>

#include "base/log/log.h"
#include "device/input/input.h"
#include "platform/host/host.h"

using platform::DeviceType;
using platform::host;
using platform::Result;

namespace {

// Two axes for each stick and one that both triggers share, as `PadInputOf` reports them.
constexpr int gamepad_axes = 5;

std::string_view TypeName(DeviceType type) {
  switch (type) {
    case DeviceType::Mouse: return "mouse";
    case DeviceType::Keyboard: return "keyboard";
    case DeviceType::Joystick: return "joystick";
    case DeviceType::Gamepad: return "game pad";
    case DeviceType::Wheel: return "steering type";
    case DeviceType::Flight: return "for Flight Simulator";
    case DeviceType::FirstPerson: return "for 1st person";
    case DeviceType::ScreenPointer: return "screen pointer";
    case DeviceType::Remote: return "remote control device";
    case DeviceType::Supplemental: return "supplemental";
  }
  // Reached by a type value that has no case above.
  return "unknown";
}

void LogCapabilities(const platform::JoystickInfo& info) {
  LogPrintf("Device Type: %s (0x%02x, sub:0x%02x)", TypeName(info.type), static_cast<int>(info.type),
            static_cast<int>(info.subtype));
  LogPrintf("Axes: %d", info.axes);
  LogPrintf("Buttons: %d", info.buttons);
  LogPrintf("POVs: %d", info.hats);
}

std::optional<int> FirstConnectedPort() {
  for (int port = 0; port < platform::gamepad_ports; ++port) {
    // A port counts as connected when it can be read, and the lowest such port wins.
    if (host().pads().read_gamepad(port)) return port;
  }
  return std::nullopt;
}

}  // namespace

Result DIApplication::SetPadDevice(const std::optional<platform::JoystickId>& joystick, int user_index) {
  xinput.reset();
  joystick_.reset();
  // Ports are searched only when no joystick is given. An index out of range, such as -1, then
  // means any port, while a valid index is used even if a joystick is given too.
  if (!joystick && (user_index < 0 || user_index >= platform::gamepad_ports)) {
    user_index = FirstConnectedPort().value_or(-1);
  }
  if (user_index < 0 || user_index >= platform::gamepad_ports) return OpenJoystick(joystick);
  OpenGamepad(user_index);
  return Result::Ok;
}

void DIApplication::OpenGamepad(int user_index) {
  // The port is kept even if nothing is plugged in. Polls of an active window then answer `False`
  // until a gamepad can be read there.
  xinput = XInputPadState{user_index};
  pad_button_count = pad_button::gamepad_count;
  LogPrintf("XInput user index: %d", user_index);
  if (host().pads().read_gamepad(user_index)) {
    LogCapabilities({.type = DeviceType::Gamepad, .axes = gamepad_axes, .buttons = pad_button_count, .hats = 1});
  } else {
    LogPrintf("Unconnected.");
  }
}

Result DIApplication::OpenJoystick(const std::optional<platform::JoystickId>& id) {
  const std::vector<platform::JoystickInfo> attached = host().pads().joysticks();
  // For an empty list `begin` equals `end`, so both ways of choosing show failure by the same
  // iterator. The checks below tell them apart by whether an id was asked for.
  const auto info = id ? std::ranges::find(attached, *id, &platform::JoystickInfo::id) : attached.begin();
  if (info == attached.end() && id) {
    LogPrintf("%s: %s", "DIApplication::SetPadDevice", result_name(Result::DeviceNotRegistered));
    return Result::DeviceNotRegistered;
  }
  if (info == attached.end()) {
    LogPrintf("no devices.");
    return Result::Ok;
  }

  // The id is copied because `info` points into a list that ends with this function.
  joystick_ = info->id;
  pad_button_count = info->buttons;
  LogPrintf("Device Name: %s(%s)", info->name, info->instance_name);
  LogCapabilities(*info);
  LogPrintf("Firmware Revision: %d", info->firmware_revision);
  LogPrintf("Hardware Revision: %d", info->hardware_revision);
  LogPrintf("Driver Version: %d", info->driver_version);
  return Result::Ok;
}

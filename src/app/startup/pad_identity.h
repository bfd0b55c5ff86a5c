#pragma once

#include <optional>

#include "platform/host/pads.h"

/// The pad that the player has chosen: a gamepad's port, a joystick, or neither.
struct PadIdentity {
  bool chosen = false;  ///< False when the game is to choose.
  std::optional<int32_t> port;
  std::optional<platform::JoystickId> joystick;
};

/// `pad_state` is the setting "PadState".
PadIdentity ReadPadIdentity(int32_t pad_state);

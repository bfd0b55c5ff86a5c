#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The buttons of a gamepad with the standard layout, as bits.
namespace gamepad_button {

enum : uint32_t {
  up = 0x0001,
  down = 0x0002,
  left = 0x0004,
  right = 0x0008,
  start = 0x0010,
  back = 0x0020,
  left_thumb = 0x0040,
  right_thumb = 0x0080,
  left_shoulder = 0x0100,
  right_shoulder = 0x0200,
  a = 0x1000,
  b = 0x2000,
  x = 0x4000,
  y = 0x8000,
};

}  // namespace gamepad_button

namespace platform {

inline constexpr int gamepad_ports = 4;
inline constexpr int32_t hat_centered = -1;

/// A pad with the standard layout. Its sticks count up and right as positive.
struct GamepadState {
  uint16_t buttons = 0;
  uint8_t left_trigger = 0;
  uint8_t right_trigger = 0;
  int16_t left_x = 0;
  int16_t left_y = 0;
  int16_t right_x = 0;
  int16_t right_y = 0;
};

/// Any other controller.
struct JoystickState {
  std::array<int16_t, 8> axes{};  ///< x, y, z, their three rotations and two sliders. Up and left are negative.
  /// Hundredths of a degree, clockwise from up.
  std::array<int32_t, 4> hats{hat_centered, hat_centered, hat_centered, hat_centered};
  std::bitset<128> buttons;
};

using JoystickId = std::array<uint8_t, 16>;

/// The subtype of a controller that is the common one of its kind.
inline constexpr uint8_t standard_subtype = 2;

enum class DeviceType : uint8_t {
  Mouse = 18,
  Keyboard,
  Joystick,
  Gamepad,
  Wheel,
  Flight,
  FirstPerson,
  ScreenPointer = 26,
  Remote,
  Supplemental,
};

struct JoystickInfo {
  JoystickId id{};
  std::string name;           ///< Of the product.
  std::string instance_name;  ///< Of this one of them, such as the place where it is plugged in.
  DeviceType type = DeviceType::Joystick;
  /// Of its kind: 1 a limited one, 2 the standard one, more for particular ones. No host of ours can tell them apart,
  /// so each leaves the standard one here, which is what the log reports.
  uint8_t subtype = standard_subtype;
  int axes = 0;
  int buttons = 0;
  int hats = 0;
  int firmware_revision = 0;
  int hardware_revision = 0;
  int driver_version = 0;
};

/// The pads that are plugged in now. They may come and go between any two calls.
class Pads {
 public:
  virtual ~Pads() = default;

  /// Nothing while the port is empty.
  virtual std::optional<GamepadState> read_gamepad(int port) = 0;

  /// Every controller, gamepads too, in the system's order.
  virtual std::vector<JoystickInfo> joysticks() = 0;

  /// Nothing while that controller is unplugged.
  virtual std::optional<JoystickState> read_joystick(const JoystickId& id) = 0;
};

}  // namespace platform

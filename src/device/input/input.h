#pragma once

#include <memory>
#include <optional>

#include "device/input/buttons.h"
#include "device/input/pad_input.h"
#include "platform/host/input_devices.h"
#include "platform/result.h"

/// Start-up has set a pad up, or has looked for one and found none. Readers consult the pad only while this is set.
inline bool PadOpen = false;

/// How far the mouse and its wheel moved between two polls.
struct RawMouseState {
  math::Point motion;
  int32_t wheel = 0;  ///< 120 for each notch away from the user.
};

/// What a standard gamepad tells beyond any pad.
struct XInputPadState {
  int user_index = 0;
  GamepadInput now;
  GamepadInput before;
  Buttons<32> buttons;  ///< By bit of the extended buttons.
};

enum class PadDirection { Left, Right, Up, Down };

/// The keyboard, the mouse and one pad, as the last poll found them. While the window is inactive all is up.
/// It belongs to the main thread.
///
///     const DIApplication* input = DIApplication::Instance();
///     if (input && (input->keys.Fires(scan_code::down) || input->Fires(PadDirection::Down))) MoveDown();
class DIApplication {
 public:
  /// Null while input is not set up.
  static DIApplication* Instance();

  /// Makes the instance anew, without devices.
  static DIApplication& Create();
  static void Destroy();

  void SetMouseDevice();
  void SetKeyboardDevice();

  /// Opens the gamepad of port 0 to 3, else the given joystick, else the first pad of either kind. Finding none is no
  /// failure, but missing the given joystick is.
  platform::Result SetPadDevice(const std::optional<platform::JoystickId>& joystick = {}, int user_index = -1);

  /// Giving the devices up makes keys that were tapped since the last poll count for nothing.
  void SetAcquire(bool acquire);

  /// Samples every device. `False` while the pad is unplugged.
  platform::Result Poll();

  /// Collects what the mouse does between polls.
  void OnRawInput(const platform::RawMousePacket& packet);

  /// Whether a mouse button changed since this was last asked, so that a frame should run before the next message.
  bool TakeFrameWanted();

  bool HasKeyboard() const { return has_keyboard_; }
  bool HasMouse() const { return has_mouse_; }
  bool HasPad() const { return xinput || joystick_; }

  /// Counts polls from 1, and skips 0.
  uint32_t PollCount() const { return poll_count_; }

  /// The pad's direction was just pushed past the dead zone, or repeats.
  bool Fires(PadDirection direction) const { return direction_timers[static_cast<int>(direction)] < 0; }

  static constexpr int32_t dead_zone = 500;

  RepeatClock clock;
  Buttons<scan_code::count> keys;

  Buttons<8> mouse_buttons;  ///< By `mouse_button`.
  RawMouseState mouse;
  RawMouseState mouse_before;

  // For readers that count the wheel in steps. All are 0 without a mouse.
  int32_t wheel_notch = 0;
  int32_t wheel_threshold = 0;
  int32_t wheel_carry = 0;  ///< Where such a count rests.

  Buttons<pad_button::count> pad_buttons;
  int pad_button_count = 0;
  PadInput pad;
  PadInput pad_before;
  std::array<double, 4> direction_timers{};  ///< By `PadDirection`.
  std::optional<XInputPadState> xinput;      ///< Only when the pad is a standard gamepad.

 private:
  friend void PollInputAsync();

  void OpenGamepad(int user_index);
  platform::Result OpenJoystick(const std::optional<platform::JoystickId>& id);
  void CollectButtons(std::bitset<8> buttons);
  void PollMouse(bool active);
  bool PollGamepad(bool active);
  bool PollJoystick(bool active);
  void UpdateDirectionTimers();

  bool has_keyboard_ = false;
  bool has_mouse_ = false;
  bool frame_wanted_ = false;
  uint32_t poll_count_ = 1;
  RawMouseState collected_;
  std::bitset<8> collected_buttons_;
  std::optional<platform::JoystickId> joystick_;
};

/// Polls now, with the mouse buttons as they are at this moment, so that a press is not seen again in the next frame.
/// Does nothing while input is not set up.
void PollInputAsync();

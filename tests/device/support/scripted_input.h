#pragma once

#include <string_view>

#include "device/input/input.h"
#include "platform/support/virtual_host.h"

/// A headless host on a virtual clock, with an active window, a keyboard, a mouse and a gamepad that a test operates.
///
///     ScriptedInput player;
///     player.frame = [&](double step) { menu.Update(step); };
///     player.tap("Down");
///     player.click({200, 150});
class ScriptedInput : public VirtualHost {
 public:
  static constexpr double frame_time = 1.0 / 60;

  ScriptedInput();
  ~ScriptedInput();

  /// Runs frames. Each passes time, dispatches the messages, polls, and calls `frame`.
  void run(int frames = 1);

  // These change a device and run no frame. Keys are named as in platform/host/keys.cpp.
  void down(std::string_view key);
  void up(std::string_view key);
  void move(math::Point position) { host.move_pointer(position); }
  void button(int button, bool down);
  void wheel(int notches) { host.input().turn_wheel(notches * platform::wheel_notch); }
  platform::GamepadState& gamepad() { return *host.pads().gamepads[0]; }

  // These run one frame with the input down and one with it up.
  void tap(std::string_view key);
  void click(math::Point position, int button = mouse_button::left);
  void tap_pad(uint32_t gamepad_buttons);

  DIApplication& state() { return *DIApplication::Instance(); }

  std::function<void(double step)> frame;
  std::function<void(const platform::Message&)> message;  ///< Sees what the main window receives.
};

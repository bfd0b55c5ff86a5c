#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/audio/capturing_output.h"
#include "platform/gfx/headless_display.h"
#include "platform/host/headless/headless_window.h"
#include "platform/host/host.h"

namespace platform {

/// Pads whose state a test writes.
class ScriptedPads final : public Pads {
 public:
  struct Joystick {
    JoystickInfo info;
    JoystickState state;
  };

  std::optional<GamepadState> read_gamepad(int port) override { return gamepads.at(port); }
  std::vector<JoystickInfo> joysticks() override;
  std::optional<JoystickState> read_joystick(const JoystickId& id) override;

  std::array<std::optional<GamepadState>, gamepad_ports> gamepads;
  std::vector<Joystick> plugged_joysticks;
};

/// A host without a screen or a user. A test feeds `input()` and `pads()`, and reads what the game asked and opened.
/// Put a `VirtualClock` in use before making one.
class HeadlessHost : public Host {
 public:
  HeadlessHost();

  HeadlessWindow& window() override { return window_; }
  ScriptedPads& pads() override { return pads_; }
  audio::CapturingOutput& audio_output() override { return audio_output_; }
  gfx::HeadlessDisplay* display() override;
  std::vector<math::Rect> monitors() const override { return screens; }
  void pump_events() override {}
  void wait_for_events() override {}
  Answer ask(const MessageBox& box) override;
  bool open_address(std::string_view address) override;
  bool open_file(const std::filesystem::path& path) override;

  /// Presses a key as a keyboard would, typing its character.
  void press_key(Key key);
  void move_pointer(math::Point position) { input().move_pointer(position, position - input().pointer()); }

  std::vector<math::Rect> screens = {{0, 0, 1920, 1080}};
  std::deque<Answer> answers;  ///< For the coming boxes. When none is left, a box gets its default button.
  std::vector<MessageBox> asked;
  std::vector<std::string> opened;

 private:
  HeadlessWindow window_{*this};
  ScriptedPads pads_;
  std::unique_ptr<gfx::HeadlessDisplay> display_;
  audio::CapturingOutput audio_output_{host_clock()};
};

}  // namespace platform

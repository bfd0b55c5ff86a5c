/*
 * Plays the part of a user: changes host devices, then runs frames in which DIApplication polls
 * them and the test's `frame` reacts. The window and gamepad are set up before the input devices
 * are opened.
 */
#include "device/support/scripted_input.h"

#include "base/log/log.h"
#include "base/screen/screen.h"

ScriptedInput::ScriptedInput() {
  host.window().set_windowed({ScreenWidth, ScreenHeight});
  host.window().show();
  host.pads().gamepads[0].emplace();
  host.messages().set_procedure([this](const platform::Message& received) {
    // The cast gives null for other payloads. Raw mouse packets reach the input state before the
    // test's own hook.
    if (const auto* packet = std::any_cast<platform::RawMousePacket>(&received.payload)) state().OnRawInput(*packet);
    if (message) message(received);
    return 0;
  });

  const QuietLog quiet;
  DIApplication& input = DIApplication::Create();
  input.SetMouseDevice();
  input.SetKeyboardDevice();
  PadOpen = succeeded(input.SetPadDevice());
}

ScriptedInput::~ScriptedInput() {
  DIApplication::Destroy();
  PadOpen = false;
}

void ScriptedInput::run(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock.advance(frame_time);
    platform::message_queue().dispatch_waiting();
    // DIApplication keeps a clock of its own, which has to advance along with the host's before
    // the poll.
    state().clock.now += frame_time;
    state().Poll();
    if (frame) frame(frame_time);
  }
}

void ScriptedInput::down(std::string_view key) { host.press_key(platform::key_named(key).value()); }

void ScriptedInput::up(std::string_view key) { host.input().release_key(platform::key_named(key).value()); }

void ScriptedInput::button(int button, bool down) {
  down ? host.input().press_button(button) : host.input().release_button(button);
}

void ScriptedInput::tap(std::string_view key) {
  down(key);
  // Without a frame between them, no poll would find the key down.
  run();
  up(key);
  run();
}

void ScriptedInput::click(math::Point position, int which) {
  move(position);
  for (const bool pressed : {true, false}) {
    button(which, pressed);
    run();
  }
}

void ScriptedInput::tap_pad(uint32_t gamepad_buttons) {
  gamepad().buttons |= gamepad_buttons;
  run();
  // Clears just these bits, so other buttons that a test holds stay down.
  gamepad().buttons &= ~gamepad_buttons;
  run();
}

/*
 * Turns what a host reports of keys, buttons and wheel into state and posted messages. The state
 * is changed before the messages are made, since each window message carries the pointer and the
 * modifiers of that moment. Raw mouse packets travel apart from the window messages and come
 * before them. Beside the keys that are down, taps are kept until the next sample, so that a short
 * press is not lost between two samples.
 */
#include "platform/host/input_devices.h"

#include "platform/host/clock.h"

namespace platform {
namespace {

/// A tap older than this, in seconds, was made while the game stood still, and is not meant for it.
constexpr double tap_lifetime = 0.25;

struct ButtonMessages {
  uint32_t down, up, double_click;
};

constexpr ButtonMessages button_messages[] = {
    {message_id::left_button_down, message_id::left_button_up, message_id::left_double_click},
    {message_id::right_button_down, message_id::right_button_up, message_id::right_double_click},
    {message_id::middle_button_down, message_id::middle_button_up, message_id::middle_double_click},
};

Modifiers either(Modifiers a, Modifiers b) {
  return {.shift = a.shift || b.shift, .control = a.control || b.control, .alt = a.alt || b.alt};
}

}  // namespace

InputDevices::Keys InputDevices::sample_keys() {
  Keys sample = keys_;
  const double now = host_clock().now();
  for (int scan = 0; scan < scan_code::count; ++scan) {
    // Adds a key that has gone up again since the last sample. Pressed at 10.00, it counts in a
    // sample at 10.10 but not in one at 10.30.
    if (tapped_[scan] && now - pressed_at_[scan] < tap_lifetime) sample.set(scan);
  }
  forget_taps();
  return sample;
}

Modifiers InputDevices::modifiers() const {
  return {.shift = keys_[scan_code::left_shift] || keys_[scan_code::right_shift],
          .control = keys_[scan_code::left_control] || keys_[scan_code::right_control],
          .alt = keys_[scan_code::left_alt] || keys_[scan_code::right_alt]};
}

void InputDevices::press_key(Key key, std::string_view text) {
  const bool repeated = keys_[key.scan];
  // Scan code 0 keeps no state, so such a key never counts as repeated.
  if (key.scan != 0 && !repeated) {
    keys_[key.scan] = tapped_[key.scan] = true;
    pressed_at_[key.scan] = host_clock().now();
    // Taken after the key is marked as down, so a modifier's own chord includes itself.
    chords_[key.scan] = modifiers();
  }
  const bool alt = modifiers().alt;
  post(alt ? message_id::system_key_down : message_id::key_down, key.meaning, repeated ? key_repeated : 0);
  if (alt) return;
  // A two-byte character arrives as two messages. Without the cast, a byte above 127 would turn
  // negative where char is signed.
  for (const char byte : text) post(message_id::character, static_cast<uint8_t>(byte));
}

void InputDevices::release_key(Key key) {
  // Worked out before the key is cleared, so Alt's own release is still a system key. If Alt goes
  // up before F4, the chord still makes F4's release one too.
  const Modifiers held = keys_[key.scan] ? either(modifiers(), chords_[key.scan]) : modifiers();
  keys_.reset(key.scan);
  post(held.alt ? message_id::system_key_up : message_id::key_up, key.meaning, held);
}

void InputDevices::let_go_of_modifiers(Modifiers held) {
  const auto let_go = [this](bool is_held, uint8_t left, uint8_t right) {
    if (is_held) return;
    for (const uint8_t scan : {left, right}) {
      // Goes through release_key so that the key's up message is posted as well.
      if (keys_[scan]) release_key(key_at(scan));
    }
  };
  let_go(held.shift, scan_code::left_shift, scan_code::right_shift);
  let_go(held.control, scan_code::left_control, scan_code::right_control);
  let_go(held.alt, scan_code::left_alt, scan_code::right_alt);
}

void InputDevices::move_pointer(math::Point position, math::Point motion) {
  pointer_ = position;
  if (motion != math::Point{}) post({.motion = motion});
  post(message_id::mouse_move);
}

void InputDevices::press_button(int button, Click click) {
  buttons_.set(button);
  // The extra buttons have no window messages here, so even an activating click with one is
  // reported as raw input.
  if (click == Click::Activating && button <= mouse_button::middle) {
    post(message_id::activate, activated_by_click);
  } else {
    post({.pressed = 1u << button});
  }
  if (button > mouse_button::middle) return;
  post(click == Click::Double ? button_messages[button].double_click : button_messages[button].down);
}

void InputDevices::release_button(int button) {
  buttons_.reset(button);
  post({.released = 1u << button});
  if (button <= mouse_button::middle) post(button_messages[button].up);
}

void InputDevices::turn_wheel(int32_t amount) {
  post({.wheel = amount});
  post(message_id::mouse_wheel, amount);
}

void InputDevices::release_all() {
  // The packet must be posted before the buttons are cleared. Keys go up without a message.
  if (buttons_.any()) post({.released = buttons_});
  buttons_.reset();
  keys_.reset();
  forget_taps();
}

void InputDevices::post(uint32_t id, int64_t wparam, int64_t lparam) const {
  window_.post({.id = id, .wparam = wparam, .lparam = lparam, .point = pointer_, .modifiers = modifiers()});
}

void InputDevices::post(uint32_t id, int64_t wparam, Modifiers modifiers) const {
  window_.post({.id = id, .wparam = wparam, .point = pointer_, .modifiers = modifiers});
}

void InputDevices::post(const RawMousePacket& packet) const {
  window_.post({.id = message_id::raw_input, .payload = packet});
}

}  // namespace platform

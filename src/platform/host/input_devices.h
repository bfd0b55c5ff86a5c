#pragma once

#include <array>
#include <bitset>
#include <string_view>

#include "platform/host/keys.h"
#include "platform/host/message_queue.h"

namespace mouse_button {

enum : int { left, right, middle, extra_1, extra_2, count };

}  // namespace mouse_button

namespace platform {

inline constexpr int32_t wheel_notch = 120;

/// What the mouse did, as the payload of a `raw_input` message.
struct RawMousePacket {
  math::Point motion;
  int32_t wheel = 0;
  std::bitset<mouse_button::count> pressed;
  std::bitset<mouse_button::count> released;
};

/// A click that activates the window is no raw input, so that the game can pass over it.
enum class Click { Single, Double, Activating };

/// The keyboard and the mouse. A host reports what they do; this keeps their state and posts the messages.
/// Positions are in back-buffer pixels, and may lie outside the picture.
class InputDevices {
 public:
  using Keys = std::bitset<scan_code::count>;

  explicit InputDevices(const MessageTarget& window) : window_(window) {}

  /// The keys that are down, and those tapped so briefly that the last sample missed them.
  Keys sample_keys();
  void forget_taps() { tapped_.reset(); }

  Modifiers modifiers() const;
  bool button_down(int button) const { return buttons_[button]; }
  math::Point pointer() const { return pointer_; }

  // What follows is for hosts.

  /// A key that is down already repeats. `text` is what it types.
  void press_key(Key key, std::string_view text);
  /// The release belongs to the chord that the key went down in, though its modifiers may have gone up first.
  void release_key(Key key);
  /// The system's word on which modifiers are held. One that is not goes up here, as when a window manager took the
  /// shortcut that it was part of, and with it its release.
  void let_go_of_modifiers(Modifiers held);
  void move_pointer(math::Point position, math::Point motion);
  void press_button(int button, Click click = Click::Single);
  void release_button(int button);
  void turn_wheel(int32_t amount);

  /// The pointer is here now, though the mouse has not moved.
  void place_pointer(math::Point position) { pointer_ = position; }

  /// Nothing more will be heard of what is held, as when another window takes the keyboard.
  void release_all();

 private:
  void post(uint32_t id, int64_t wparam = 0, int64_t lparam = 0) const;
  void post(uint32_t id, int64_t wparam, Modifiers modifiers) const;
  void post(const RawMousePacket& packet) const;

  const MessageTarget& window_;
  Keys keys_;
  Keys tapped_;
  std::array<double, scan_code::count> pressed_at_{};
  std::array<Modifiers, scan_code::count> chords_{};  ///< What was held as each key that is down went down.
  std::bitset<mouse_button::count> buttons_;
  math::Point pointer_;
};

}  // namespace platform

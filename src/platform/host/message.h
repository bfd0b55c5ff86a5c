#pragma once

#include <any>
#include <cstdint>

#include "platform/math/rect.h"

/// What the host tells a window. The game's own messages start at `user`.
namespace message_id {

enum : uint32_t {
  destroy = 0x0002,
  size = 0x0005,      ///< wparam: `size_restored` or `size_minimized`.
  activate = 0x0006,  ///< wparam: `deactivated`, `activated` or `activated_by_click`.
  paint = 0x000F,
  close = 0x0010,
  quit = 0x0012,
  activate_app = 0x001C,      ///< wparam: whether the program is now the active one.
  frame_mouse_move = 0x00A0,  ///< The pointer left the picture for the window's frame or menu bar.
  raw_input = 0x00FF,         ///< payload: a `RawMousePacket`.
  key_down = 0x0100,          ///< wparam: the virtual key. lparam: `key_repeated` or 0.
  key_up = 0x0101,
  character = 0x0102,        ///< wparam: one byte of typed text.
  system_key_down = 0x0104,  ///< As `key_down`, while Alt is held.
  system_key_up = 0x0105,
  command = 0x0111,          ///< wparam: the command in the low word, a notification code in the high word.
  timer = 0x0113,            ///< wparam: the timer's id.
  init_menu_popup = 0x0117,  ///< payload: the `Menu*` that is about to open.
  mouse_move = 0x0200,       ///< This and the button messages carry `point`.
  left_button_down = 0x0201,
  left_button_up = 0x0202,
  left_double_click = 0x0203,
  right_button_down = 0x0204,
  right_button_up = 0x0205,
  right_double_click = 0x0206,
  middle_button_down = 0x0207,
  middle_button_up = 0x0208,
  middle_double_click = 0x0209,
  mouse_wheel = 0x020A,  ///< wparam: the turn, 120 for a notch away from the user.
  enter_menu_loop = 0x0211,
  exit_menu_loop = 0x0212,
  enter_size_move = 0x0231,
  exit_size_move = 0x0232,
  input_method_opened = 0x0282,
  user = 0x0400,
};

}  // namespace message_id

namespace platform {

enum SizeChange : int { size_restored = 0, size_minimized = 1 };
enum Activation : int { deactivated = 0, activated = 1, activated_by_click = 2 };

inline constexpr int64_t key_repeated = 1 << 30;

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;

  bool operator==(const Modifiers&) const = default;
};

struct Message {
  uint32_t id = 0;
  int64_t wparam = 0;
  int64_t lparam = 0;
  std::any payload;     ///< Whatever is more than a number.
  math::Point point;    ///< Where the pointer was when a mouse message arose, in back-buffer pixels.
  Modifiers modifiers;  ///< What was held when a key or mouse message arose.
};

constexpr uint16_t low_word(int64_t value) { return static_cast<uint16_t>(value); }
constexpr uint16_t high_word(int64_t value) { return static_cast<uint16_t>(value >> 16); }

}  // namespace platform

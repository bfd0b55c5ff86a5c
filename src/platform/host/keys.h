#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Scan codes name a key by its place on the keyboard. They index the polled keyboard state.
namespace scan_code {

inline constexpr int count = 256;

// clang-format off
enum : uint8_t {
  escape = 0x01, digit_1, digit_2, digit_3, digit_4, digit_5, digit_6, digit_7, digit_8, digit_9, digit_0, minus, equals,
  backspace, tab, q, w, e, r, t, y, u, i, o, p, left_bracket, right_bracket, enter, left_control,
  a, s, d, f, g, h, j, k, l, semicolon, apostrophe, grave, left_shift, backslash,
  z, x, c, v, b, n, m, comma, period, slash, right_shift, numpad_multiply, left_alt, space, caps_lock,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, num_lock, scroll_lock,
  numpad_7, numpad_8, numpad_9, numpad_minus, numpad_4, numpad_5, numpad_6, numpad_plus,
  numpad_1, numpad_2, numpad_3, numpad_0, numpad_period,
  f11 = 0x57, f12, f13 = 0x64, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, kana = 0x70, ro = 0x73, f24 = 0x76,
  convert = 0x79, no_convert = 0x7B, yen = 0x7D,
  kanji = 0x94,  ///< Zenkaku/Hankaku on the Japanese keyboard.
  numpad_enter = 0x9C, right_control, numpad_divide = 0xB5, print_screen = 0xB7, right_alt,
  pause = 0xC5, home = 0xC7, up, page_up, left = 0xCB, right = 0xCD, end = 0xCF, down, page_down, insert, del,
  left_windows = 0xDB, right_windows, menu,
};
// clang-format on

}  // namespace scan_code

/// Virtual keys name a key by its meaning, in key messages. Those of letters and digits are 'A' to 'Z' and '0' to '9'.
namespace virtual_key {

// clang-format off
enum : uint8_t {
  backspace = 8, tab, enter = 13, shift = 16, control, alt, pause, caps_lock, kana, escape = 27, convert, no_convert,
  space = 32, page_up, page_down, end, home, left, up, right, down, print_screen = 44, insert, del,
  left_windows = 91, right_windows, menu, numpad_0 = 96, numpad_multiply = 106, numpad_plus, numpad_minus = 109,
  numpad_period, numpad_divide, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
  f20, f21, f22, f23, f24, num_lock = 144, scroll_lock,
  semicolon = 186, equals, comma, minus, period, slash, grave, left_bracket = 219, backslash, right_bracket, apostrophe,
  yen = backslash,  ///< Where the Japanese keyboard has the yen key, the US one has the backslash.
  ro = 226,         ///< The key beside the right Shift of the Japanese keyboard.
};
// clang-format on

}  // namespace virtual_key

namespace platform {

struct Key {
  uint8_t scan = 0;
  uint8_t meaning = 0;  ///< The virtual key.
  char character = 0;   ///< What it types without Shift, or 0.
};

/// Finds a key of the US layout by a name such as "A", "Return", "F5" or "Ctrl". Case is ignored.
std::optional<Key> key_named(std::string_view name);

/// The key of the US layout at a place; its meaning is 0 where that layout has none.
Key key_at(uint8_t scan);

}  // namespace platform

/*
 * Describes the keyboard as a list of keys, each with a name, a scan code, a virtual key and the
 * character it types without Shift. The list joins a table of special keys with rows and runs that
 * are computed, and it is built at the first lookup. Both lookups walk it from the front and
 * return a copy of the first match. Several keys may share a virtual key, as Return and NumEnter
 * do, so a key is told apart by its name or scan code.
 */
#include "platform/host/keys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/sjis.h"

namespace platform {
namespace {

namespace sc = scan_code;
namespace vk = virtual_key;

struct NamedKey {
  std::string name;
  Key key;
};

// clang-format off
const NamedKey special_keys[] = {
    {"Escape", {sc::escape, vk::escape, '\x1B'}}, {"Return", {sc::enter, vk::enter, '\r'}},
    {"Space", {sc::space, vk::space, ' '}}, {"Tab", {sc::tab, vk::tab, '\t'}},
    {"BackSpace", {sc::backspace, vk::backspace, '\b'}},
    {"Shift", {sc::left_shift, vk::shift}}, {"RightShift", {sc::right_shift, vk::shift}},
    {"Ctrl", {sc::left_control, vk::control}}, {"RightCtrl", {sc::right_control, vk::control}},
    {"Alt", {sc::left_alt, vk::alt}}, {"RightAlt", {sc::right_alt, vk::alt}},
    {"Left", {sc::left, vk::left}}, {"Right", {sc::right, vk::right}},
    {"Up", {sc::up, vk::up}}, {"Down", {sc::down, vk::down}},
    {"Home", {sc::home, vk::home}}, {"End", {sc::end, vk::end}},
    {"PageUp", {sc::page_up, vk::page_up}}, {"PageDown", {sc::page_down, vk::page_down}},
    {"Insert", {sc::insert, vk::insert}}, {"Delete", {sc::del, vk::del}},
    {"Pause", {sc::pause, vk::pause}}, {"PrintScreen", {sc::print_screen, vk::print_screen}},
    {"CapsLock", {sc::caps_lock, vk::caps_lock}}, {"NumLock", {sc::num_lock, vk::num_lock}},
    {"ScrollLock", {sc::scroll_lock, vk::scroll_lock}}, {"Menu", {sc::menu, vk::menu}},
    {"F11", {sc::f11, vk::f11}}, {"F12", {sc::f12, vk::f12}},
    {"Windows", {sc::left_windows, vk::left_windows}}, {"RightWindows", {sc::right_windows, vk::right_windows}},
    {"Kana", {sc::kana, vk::kana}}, {"Convert", {sc::convert, vk::convert}},
    {"NoConvert", {sc::no_convert, vk::no_convert}}, {"Yen", {sc::yen, vk::yen, '\\'}}, {"Ro", {sc::ro, vk::ro, '\\'}},
    {"Minus", {sc::minus, vk::minus, '-'}}, {"Equals", {sc::equals, vk::equals, '='}},
    {"LeftBracket", {sc::left_bracket, vk::left_bracket, '['}},
    {"RightBracket", {sc::right_bracket, vk::right_bracket, ']'}},
    {"Semicolon", {sc::semicolon, vk::semicolon, ';'}}, {"Apostrophe", {sc::apostrophe, vk::apostrophe, '\''}},
    {"Grave", {sc::grave, vk::grave, '`'}}, {"Backslash", {sc::backslash, vk::backslash, '\\'}},
    {"Comma", {sc::comma, vk::comma, ','}}, {"Period", {sc::period, vk::period, '.'}},
    {"Slash", {sc::slash, vk::slash, '/'}},
    {"NumEnter", {sc::numpad_enter, vk::enter, '\r'}}, {"NumPeriod", {sc::numpad_period, vk::numpad_period, '.'}},
    {"NumPlus", {sc::numpad_plus, vk::numpad_plus, '+'}}, {"NumMinus", {sc::numpad_minus, vk::numpad_minus, '-'}},
    {"NumMultiply", {sc::numpad_multiply, vk::numpad_multiply, '*'}},
    {"NumDivide", {sc::numpad_divide, vk::numpad_divide, '/'}},
};

/// F13 to F24: the last one stands apart.
constexpr uint8_t high_function_keys[] = {sc::f13, sc::f14, sc::f15, sc::f16, sc::f17, sc::f18,
                                          sc::f19, sc::f20, sc::f21, sc::f22, sc::f23, sc::f24};

// Indexed by digit, so that entry 7 is the scan code of the numpad's 7.
constexpr uint8_t numpad_digits[] = {sc::numpad_0, sc::numpad_1, sc::numpad_2, sc::numpad_3, sc::numpad_4,
                                     sc::numpad_5, sc::numpad_6, sc::numpad_7, sc::numpad_8, sc::numpad_9};
// clang-format on

void add_row(std::vector<NamedKey>& keys, uint8_t scan, std::string_view characters) {
  // Relies on the keys of a row having scan codes that follow each other, so the characters must
  // stand in keyboard order. For 'q' the name is "Q", the virtual key is the code of the capital
  // 'Q', and the character stays 'q'; the next key, 'w', gets the scan code one higher.
  for (const char character : characters) {
    const std::string name = sjis::to_upper({&character, 1});
    keys.push_back({name, {scan++, static_cast<uint8_t>(name.front()), character}});
  }
}

std::vector<NamedKey> make_layout() {
  std::vector<NamedKey> keys(std::begin(special_keys), std::end(special_keys));
  // The 0 comes last because its key stands to the right of the 9.
  add_row(keys, sc::digit_1, "1234567890");
  add_row(keys, sc::q, "qwertyuiop");
  add_row(keys, sc::a, "asdfghjkl");
  add_row(keys, sc::z, "zxcvbnm");
  for (int n = 0; n < 12; ++n) {
    // Scan codes come from the table while virtual keys are counted up: n = 0 gives F13, and n =
    // 11 gives F24. These keys type nothing.
    keys.push_back({"F" + std::to_string(n + 13), {high_function_keys[n], uint8_t(vk::f13 + n)}});
  }
  // Only F1 to F10 are counted up from the first scan code; F11 and F12 have their own entries
  // among the special keys.
  for (int n = 0; n < 10; ++n) {
    keys.push_back({"F" + std::to_string(n + 1), {uint8_t(sc::f1 + n), uint8_t(vk::f1 + n)}});
    keys.push_back({"Num" + std::to_string(n), {numpad_digits[n], uint8_t(vk::numpad_0 + n), char('0' + n)}});
  }
  return keys;
}

template <class Predicate>
std::optional<Key> find_key(Predicate matches) {
  // Built once for each kind of predicate, so the two lookups below each have their own list. It
  // is not changed afterwards.
  static const std::vector<NamedKey> layout = make_layout();
  const auto found = std::ranges::find_if(layout, matches);
  // The key is copied out, so the caller holds nothing that belongs to the list.
  return found == layout.end() ? std::nullopt : std::optional(found->key);
}

}  // namespace

// Case does not matter, so "escape" finds Escape. An unknown name gives nothing, which the caller
// must handle.
std::optional<Key> key_named(std::string_view name) {
  return find_key([&](const NamedKey& entry) { return sjis::equal_ignoring_case(entry.name, name); });
}

// Always gives a key: for a scan code that is not in the list, one with that scan code and the
// other fields at their defaults.
Key key_at(uint8_t scan) {
  return find_key([&](const NamedKey& entry) { return entry.key.scan == scan; }).value_or(Key{scan});
}

}  // namespace platform

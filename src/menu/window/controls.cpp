/*
 * Turns raw keyboard, pad and mouse state into the few keys that menus understand. Read gives one
 * key per frame, the keyboard first and the pad laid over it, while the other queries ask about a
 * single meaning and go through the same binding tables. Pad numbers count from 1 in the tables
 * and calls, and are lowered by one where the button state is read.
 */
#include "menu/window/controls.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/host/host.h"

namespace menu_controls {
namespace {

struct Binding {
  int input;
  Key key;
};

// The first that counts is the frame's key.
constexpr Binding key_bindings[] = {
    {scan_code::up, Key::Up},          {scan_code::numpad_8, Key::Up},
    {scan_code::down, Key::Down},      {scan_code::numpad_2, Key::Down},
    {scan_code::left, Key::Left},      {scan_code::numpad_4, Key::Left},
    {scan_code::right, Key::Right},    {scan_code::numpad_6, Key::Right},
    {scan_code::page_up, Key::PageUp}, {scan_code::page_down, Key::PageDown},
    {scan_code::enter, Key::Confirm},  {scan_code::numpad_enter, Key::Confirm},
    {scan_code::escape, Key::Cancel},  {scan_code::backspace, Key::Cancel},
    {scan_code::space, Key::Cancel},
};

// By button number. The last that is pressed wins.
constexpr Binding pad_bindings[] = {{1, Key::Confirm}, {4, Key::Confirm}, {2, Key::Cancel},   {3, Key::Cancel},
                                    {5, Key::PageUp},  {7, Key::PageUp},  {6, Key::PageDown}, {8, Key::PageDown}};

// Multiplied before it is divided, so that the integer division loses less than one unit.
constexpr int32_t stick_threshold = pad_range * 9 / 10;

bool HasPad() { return PadOpen && Input().HasPad(); }
bool PadDown(int number) { return HasPad() && Input().pad_buttons.Down(number - 1); }
bool IsVertical(Key key) { return key == Key::Up || key == Key::Down; }

/// Only the axis that is pushed further counts; of two equal ones, the horizontal.
Key StickKey(math::Point stick) {
  // The weaker axis is dropped even if it passes the threshold. With a threshold of 90, (95, -100)
  // is Up, (95, 95) is Right and (50, 60) is None.
  if (std::abs(stick.x) >= std::abs(stick.y)) {
    return stick.x < -stick_threshold ? Key::Left : stick.x > stick_threshold ? Key::Right : Key::None;
  }
  return stick.y < -stick_threshold ? Key::Up : stick.y > stick_threshold ? Key::Down : Key::None;
}

Reading ReadKeyboard() {
  const auto& keys = Input().keys;
  Reading reading;
  for (const auto& [code, key] : key_bindings) {
    reading.any_down |= keys.Down(code);
    // Confirm and Cancel count in the frame of the press, the other keys for as long as they are
    // down. An Enter held since an earlier frame therefore leaves key at None but still sets
    // any_down.
    const bool counts = key == Key::Confirm || key == Key::Cancel ? keys.Pressed(code) : keys.Down(code);
    if (counts && reading.key == Key::None) reading.key = key;
  }
  reading.moves_rows = IsVertical(reading.key);
  return reading;
}

Reading OverriddenByPad(Reading reading) {
  const Key pushed = StickKey(Input().pad.direction);
  // A vertical push beats the keyboard, a horizontal one just fills a gap: Left on the keyboard
  // with the stick up gives Up, but Down with the stick left stays Down. The buttons below
  // override both.
  if (IsVertical(pushed) || reading.key == Key::None) reading.key = pushed;
  reading.moves_rows |= IsVertical(pushed);
  reading.any_down |= pushed != Key::None;

  for (const auto& [number, key] : pad_bindings) {
    reading.any_down |= PadDown(number);
    if (!PadPressed({number})) continue;
    reading.key = key;
    reading.moves_rows |= key == Key::PageUp || key == Key::PageDown;
  }
  return reading;
}

/// Whether `test(buttons, index)` holds for any keyboard or pad input that means `key`.
template <class Test>
bool AnyBound(Key key, Test test) {
  // The test is passed in so that pressed and held can share the binding tables.
  const auto on_keyboard = [&](const Binding& b) { return b.key == key && test(Input().keys, b.input); };
  const auto on_pad = [&](const Binding& b) { return b.key == key && test(Input().pad_buttons, b.input - 1); };
  return std::ranges::any_of(key_bindings, on_keyboard) || (HasPad() && std::ranges::any_of(pad_bindings, on_pad));
}

constexpr auto pressed = [](const auto& buttons, int index) { return buttons.Pressed(index); };
constexpr auto held = [](const auto& buttons, int index) { return buttons.Down(index); };

}  // namespace

const DIApplication& Input() {
  static const DIApplication idle{};
  return DIApplication::Instance() ? *DIApplication::Instance() : idle;
}

Reading Read() { return HasPad() ? OverriddenByPad(ReadKeyboard()) : ReadKeyboard(); }

bool PadPressed(std::initializer_list<int> numbers) {
  return HasPad() && std::ranges::any_of(numbers, [](int number) { return Input().pad_buttons.Pressed(number - 1); });
}

bool JustPushed(Key direction) {
  if (AnyBound(direction, pressed)) return true;
  // Comparing with the previous state makes a held stick count once. Swinging it from Right to Up
  // is a new push of Up, since StickKey changes.
  return HasPad() && StickKey(Input().pad.direction) == direction &&
         StickKey(Input().pad_before.direction) != direction;
}

bool ConfirmPressed() { return Input().mouse_buttons.Pressed(mouse_button::left) || AnyBound(Key::Confirm, pressed); }

bool ConfirmHeld() { return Input().mouse_buttons.Down(mouse_button::left) || AnyBound(Key::Confirm, held); }

math::Point Pointer() {
  // The lowest value of the type, meant for comparing with rectangles: subtracting even 1 from it
  // would overflow.
  constexpr int32_t nowhere = std::numeric_limits<int32_t>::min();
  return platform::host().window().is_active() ? platform::host().input().pointer() : math::Point{nowhere, nowhere};
}

}  // namespace menu_controls

/*
 * Turns the pointer and the left mouse button into button states and actions. ButtonBarInput lets
 * the keys go first, then hit-tests, then handles the click on or off a button. The shared
 * `pressed` remembers where a click began, and the action runs on release over that same button.
 */
#include "scenario/buttons/button_input.h"

#include <utility>

#include "device/cursor/cursor.h"
#include "device/input/input.h"
#include "device/sound/system_sounds.h"
#include "platform/host/host.h"
#include "scenario/buttons/button_bar.h"
#include "scenario/buttons/button_navigation.h"
#include "scenario/buttons/button_set.h"
#include "scenario/message/frame.h"
#include "script/state/system_flags.h"

namespace {

/// The button on which the mouse button went down.
WindowButton pressed = WindowButton::None;

bool IsPointerActive() { return CursorState != cursor_state::hidden; }

// A hidden pointer stays hidden, as its state is not overwritten here.
void ShapeActivePointer(int32_t state) {
  if (IsPointerActive()) CursorState = state;
}

bool IsLatched(WindowButton button) {
  return (button == WindowButton::Skip && SystemFlags.skip_running) ||
         (button == WindowButton::Auto && SystemFlags.auto_mode);
}

WindowButton ButtonAt(std::optional<math::Point> pointer, HitTestOptions options) {
  WindowButton hot = WindowButton::None;
  if (!pointer || !IsMessageWindowReady() || !IsButtonBarInPlace()) return hot;
  if (!options.force_pointer && !IsPointerActive()) return hot;
  for (const WindowButton button : all_window_buttons) {
    const bool counts = options.ignore_enabled || ButtonOf(button).enabled;
    // The loop does not stop at a hit, so of overlapping buttons the last one in the list wins.
    if (counts && GetButtonRect(button).contains(*pointer)) hot = button;
  }
  return hot;
}

WindowButton DropPress() {
  // A latched button is not in the Down state, so it keeps its look when the press is dropped.
  if (pressed != WindowButton::None && ButtonOf(pressed).state == ButtonState::Down) {
    SetButtonState(pressed, ButtonState::Idle);
  }
  return std::exchange(pressed, WindowButton::None);
}

void ShowPress(ButtonState state) {
  if (pressed != WindowButton::None && !IsLatched(pressed)) SetButtonState(pressed, state);
}

// These two answer whether they have consumed the input.

bool ClickOnButton(WindowButton hot, const Buttons<8>& mouse) {
  if (mouse.Pressed(mouse_button::left)) {
    DropPress();
    pressed = hot;
  }
  // Hovering without a press is not consumed. While the button is held, the one first pressed
  // stays down even if the pointer has moved to a neighbour.
  if (pressed == WindowButton::None || mouse.Down(mouse_button::left)) {
    ShowPress(ButtonState::Down);
    ShapeActivePointer(cursor_state::over_target);
    return pressed != WindowButton::None;
  }
  ShapeActivePointer(cursor_state::normal);
  // DropPress clears the press before the action starts and returns where it began. Pressed on one
  // button and released on another, the click does nothing but is still consumed.
  if (DropPress() == hot) ExecuteWindowButton(hot);
  return true;
}

bool ClickElsewhere(std::optional<math::Point> pointer, const Buttons<8>& mouse) {
  if (pressed != WindowButton::None) {
    // Off the bar the button rises but the press is remembered, so coming back lowers it again.
    // Releasing here drops it without an action, and that frame's input is not consumed.
    ShowPress(ButtonState::Idle);
    if (!mouse.Down(mouse_button::left)) DropPress();
    return pressed != WindowButton::None;
  }
  // The ordinary hit test passes over disabled buttons, so a second one that ignores the flag
  // tells them from empty space.
  const bool on_disabled_button =
      mouse.Pressed(mouse_button::left) && ButtonAt(pointer, {.ignore_enabled = true}) != WindowButton::None;
  if (on_disabled_button) PlaySystemSound(SystemSound::Refuse);
  return on_disabled_button;
}

}  // namespace

WindowButton HitTestButtons(std::optional<math::Point> pointer, HitTestOptions options) {
  const WindowButton hot = ButtonAt(pointer, options);
  for (const WindowButton button : all_window_buttons) {
    if (IsLatched(button)) {
      SetButtonState(button, ButtonState::Latched);
    } else if (ButtonOf(button).state != ButtonState::Down) {
      SetButtonState(button, button == hot ? ButtonState::Over : ButtonState::Idle);
    }
  }
  return hot;
}

void HitTestButtonsAtCursor() { HitTestButtons(platform::host().input().pointer()); }

bool ButtonBarInput(std::optional<math::Point> pointer, double step, bool consumed) {
  const DIApplication* input = DIApplication::Instance();
  if (!input) return consumed;
  // Keys are not read once the input is consumed, but the hit test below still runs to keep the
  // highlights current.
  consumed = consumed || NavigateButtonBar(pointer, step);
  const WindowButton hot = HitTestButtons(pointer);
  if (consumed) {
    // Forgetting the press keeps a later release from triggering the button.
    DropPress();
    return true;
  }
  if (hot == WindowButton::None) return ClickElsewhere(pointer, input->mouse_buttons);
  return ClickOnButton(hot, input->mouse_buttons);
}

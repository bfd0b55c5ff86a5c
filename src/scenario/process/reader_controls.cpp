/*
 * Combines keys, pad buttons, mouse and stick into the controls that the scene code asks for. The
 * "triggered" functions look for a new press, while IsAdvanceControlHeld looks for anything still
 * down. Mouse and stick count as idle while there is no DIApplication, and the stick also while no
 * pad is open.
 */
#include "scenario/process/reader_controls.h"

#include <algorithm>
#include <array>

#include "base/settings/custom_keys.h"
#include "device/input/triggers.h"

namespace {

constexpr int32_t lean_threshold = pad_range * 9 / 10;

std::array<size_t, 3> ConfirmKeys() {
  return {scan_code::enter, scan_code::numpad_enter, GetCustomKey(story_key::confirm)};
}

std::array<size_t, 3> CancelKeys() {
  return {scan_code::escape, scan_code::backspace, GetCustomKey(story_key::cancel)};
}

// The difference of the two tests gives 1, -1 or 0. If pad_range were 1000, an axis at 899 would
// count as centred and one at 900 as a lean.
int32_t Lean(int32_t axis) { return (axis >= lean_threshold) - (axis <= -lean_threshold); }

}  // namespace

bool ConfirmKeyTriggered() { return std::ranges::any_of(ConfirmKeys(), key_triggered); }
bool CancelKeyTriggered() { return std::ranges::any_of(CancelKeys(), key_triggered); }

bool ConfirmButtonTriggered() {
  return button_triggered(story_button::confirm) || button_triggered(story_button::toggle_skip);
}

bool CancelButtonTriggered() {
  return button_triggered(story_button::cancel) || button_triggered(story_button::hold_to_skip);
}

bool ClickTriggered(int mouse_button) {
  const DIApplication* input = DIApplication::Instance();
  return input && input->mouse_buttons.Pressed(mouse_button);
}

math::Point StickLean() {
  const DIApplication* input = DIApplication::Instance();
  if (!input || !PadOpen) return {};
  return {Lean(input->pad.direction.x), Lean(input->pad.direction.y)};
}

// This is wider than the controls that advance a page: any mouse or pad button and a lean in any
// direction count. Without an input device nothing is held, so a wait for release ends.
bool IsAdvanceControlHeld() {
  const DIApplication* input = DIApplication::Instance();
  if (!input) return false;
  const size_t other_keys[] = {scan_code::down, scan_code::numpad_2, GetCustomKey(story_key::advance)};
  return std::ranges::any_of(ConfirmKeys(), key_held) || std::ranges::any_of(CancelKeys(), key_held) ||
         std::ranges::any_of(other_keys, key_held) || input->mouse_buttons.AnyDown() ||
         (PadOpen && input->pad_buttons.AnyDown()) || StickLean() != math::Point();
}

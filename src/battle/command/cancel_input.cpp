/*
 * Turns key, pad and mouse state into one callback: a null pointer for a key or button, the
 * address of a cell for a right click. The node first waits until the cancel inputs are up and
 * then looks for new presses step by step.
 */
#include "battle/command/cancel_input.h"

#include <cmath>

#include "battle/grid/grid.h"
#include "battle/system/system.h"
#include "device/input/input.h"
#include "device/input/pad_input.h"
#include "device/input/triggers.h"
#include "platform/host/input_devices.h"
#include "platform/host/keys.h"

namespace velmo::battle::phase::manual {
namespace {

bool cancel_key_pressed() {
  return key_triggered(scan_code::escape) || key_triggered(scan_code::backspace) || button_triggered(pad_button::b);
}

bool cancel_held() {
  const DIApplication* input = DIApplication::Instance();
  return key_held(scan_code::escape) || key_held(scan_code::backspace) || button_held(pad_button::b) ||
         (input && input->mouse_buttons.Down(mouse_button::right));
}

bool right_click() {
  const DIApplication* input = DIApplication::Instance();
  return input && input->mouse_buttons.Pressed(mouse_button::right) && !input->mouse_buttons.Down(mouse_button::left);
}

}  // namespace

cancel_input_t::cancel_input_t(system_t& system, cancel_t cancel)
    : system_(&system), cancel_(std::move(cancel)), armed_(!cancel_held()) {}

void cancel_input_t::input(core::step_input_t& step) {
  if (!armed_) {
    // The step ends here even when it arms, so a press is heard from the next step on.
    armed_ = !cancel_held();
    return;
  }
  // Tested after arming, so that letting go is noticed in an unfocused step too.
  if (!step.focused) return;
  if (cancel_key_pressed()) {
    cancel_(nullptr);
    return;
  }
  if (!step.pointer_ok || !right_click()) return;
  const auto [pick, valid] = system_->battle_inputters().first_pick();
  // A pick that is invalid or has a NaN x still counts as stepping back, with a default cell.
  const grid::grid_i clicked = valid && !std::isnan(pick.x) ? grid::round_to_cell(pick) : grid::grid_i{};
  // The cell is a local: a callback that needs it later must copy it.
  cancel_(&clicked);
}

std::shared_ptr<cancel_input_t> cancel_input(system_t& system, cancel_input_t::cancel_t cancel) {
  auto node = std::make_shared<cancel_input_t>(system, std::move(cancel));
  system.battle_inputters().add(node);
  return node;
}

}  // namespace velmo::battle::phase::manual

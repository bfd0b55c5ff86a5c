/*
 * Reads controls on behalf of input nodes. Single keys and buttons are looked up in
 * `DIApplication`, while sticks, the trigger and the direction keys come from the step's container
 * and count only with `pointer_ok`. Where pad and keyboard can both answer, the pad is asked
 * first. Only the wheel stepper keeps state from one read to the next.
 */
#include "world/input/bindings.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/settings/options.h"
#include "device/input/input.h"
#include "platform/host/keys.h"
#include "world/input/container.h"

namespace velmo::inputter {
namespace {

constexpr uint32_t pad_shift_button = pad_button::x;

bool is_key_down(uint32_t key) {
  const DIApplication* input = DIApplication::Instance();
  return input && input->keys.Down(key);
}

bool is_pad_button_down(uint32_t button) {
  const DIApplication* input = DIApplication::Instance();
  return PadOpen && input && input->pad_buttons.Down(button);
}

std::optional<direction_t> held_direction(const direction_slot_t& slot, bool allowed) {
  return allowed && slot.current.held() ? std::optional(slot.current) : std::nullopt;
}

}  // namespace

bool modifier_t::allows(bool shifted) const {
  // An empty word is met in any case. With `require` and `forbid` both set to shift, one of them
  // fails either way.
  const auto met = [](uint16_t word, bool condition) { return word == 0 || ((word & shift) && condition); };
  return met(require, shifted) && met(forbid, !shifted);
}

bool keyboard_modifier_t::passes() const {
  return allows(is_key_down(scan_code::left_shift) || is_key_down(scan_code::right_shift));
}

bool pad_modifier_t::passes() const { return allows(is_pad_button_down(pad_shift_button)); }

bool key_binding_t::active() const { return is_key_down(key) && modifier.passes(); }

bool pad_button_binding_t::active() const { return is_pad_button_down(button) && modifier.passes(); }

int axis_binding_t::read() const {
  const int by_pad = positive_button.active() - negative_button.active();
  // Two opposite pad buttons also give 0, and then the keys decide.
  return by_pad != 0 ? by_pad : positive_key.active() - negative_key.active();
}

std::optional<direction_t> direction_binding_t::read(const core::step_input_t& step) const {
  if (!step.pointer_ok) return std::nullopt;
  // A stick that its modifier rules out counts as not held, so the keys are still read.
  const std::optional<direction_t> by_stick = held_direction(step.container->stick, pad.passes());
  return by_stick ? by_stick : held_direction(step.container->keys, keyboard.passes());
}

std::optional<direction_t> second_stick_binding_t::read(const core::step_input_t& step) const {
  return step.pointer_ok ? held_direction(step.container->second_stick, pad.passes()) : std::nullopt;
}

float trigger_binding_t::read(const core::step_input_t& step) const {
  return step.pointer_ok && pad.passes() ? step.container->trigger : 0;
}

int wheel_stepper_t::read(const core::step_input_t& step) {
  const DIApplication* input = DIApplication::Instance();
  if (!WheelEnable || !input || input->wheel_threshold <= 0) return 0;
  // Noted before the return below, so that the first read after a pause starts over from the
  // carry.
  const bool was_ok = std::exchange(was_ok_, step.pointer_ok);
  if (!step.pointer_ok) return 0;
  if (!was_ok) accumulator_ = input->wheel_carry;

  accumulator_ += input->mouse.wheel;
  if (std::abs(accumulator_) <= input->wheel_threshold) return 0;
  // Say the threshold is 60, the notch 120 and the carry 30. From -30, a turn of 120 gives 90, so
  // (90 + 60) / 120 = 1 step, returned as -1, and -30 is left again. A turn of 240 gives 210 and 2
  // steps.
  const int steps = std::max(1, (std::abs(accumulator_) + input->wheel_threshold) / input->wheel_notch);
  const int sign = accumulator_ > 0 ? -1 : 1;
  accumulator_ = sign * input->wheel_carry;
  return sign * steps;
}

}  // namespace velmo::inputter

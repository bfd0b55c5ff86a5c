/*
 * Follows one mouse button through a gesture, from idle to pressed, perhaps to dragging, and back
 * to idle. Each update moves the state on by at most one event, which `report` builds from the one
 * before. A drag takes the container's capture only when it starts; until then the press depends
 * on `pointer_ok`, so a node served earlier that claims the pointer cancels it. `click_t` runs on
 * the same states and turns the start of a drag into a cancellation.
 */
#include "world/input/gestures.h"

#include "base/time/timer.h"
#include "device/cursor/cursor_glide.h"
#include "device/input/input.h"
#include "world/input/container.h"

namespace velmo::inputter {
namespace {

/// In pixels. A press that strays further is a drag.
constexpr float click_radius = 4;

bool is_down(uint32_t button) {
  const DIApplication* input = DIApplication::Instance();
  return input && input->mouse_buttons.Down(button);
}

bool is_newly_down(uint32_t button) {
  const DIApplication* input = DIApplication::Instance();
  return input && input->mouse_buttons.Pressed(button);
}

}  // namespace

std::optional<dnd_t::event_t> dnd_t::update(core::step_input_t& step) {
  if (state_ == state_t::idle) {
    if (!may_begin(step)) return std::nullopt;
    return begin(step, step.container->cursor.get().position);
  }
  // Only marks the gesture. `may_go_on` then fails, and the common exit below lets go of the
  // capture and reports the end.
  if (IsCursorGliding()) cancel();
  const math::Vector2 pointer = step.container->cursor.get().position;
  const bool ok = may_go_on(step);
  if (ok && is_down(button)) return follow(step, pointer);
  release_capture(step);
  return report(state_t::idle, ok ? phase_t::released : phase_t::cancelled, pointer);
}

// An idle gesture must stay idle, or the next update would report the end of something that never
// began.
void dnd_t::cancel() {
  if (state_ != state_t::idle) state_ = state_t::cancelled;
}

bool dnd_t::may_begin(const core::step_input_t& step) const {
  return step.pointer_ok && (on_press_only ? is_newly_down(button) : is_down(button)) && !IsCursorGliding() &&
         GetAppTime() > not_before && step.container->cursor.get().inside;
}

// A running drag has its own capture to go by, so it survives a `pointer_ok` of false as long as
// the scene has focus.
bool dnd_t::may_go_on(const core::step_input_t& step) const {
  return state_ != state_t::cancelled && step.active &&
         (step.pointer_ok || (step.focused && is_captured_by(step, owner_)));
}

dnd_t::event_t dnd_t::begin(core::step_input_t& step, math::Vector2 pointer) {
  if (capture) step.pointer_ok = false;
  // `report` copies `cur` into `prev`, so both must be set first for the press to show no
  // movement.
  event_.cur = event_.start = pointer;
  return report(state_t::pressed, phase_t::pressed, pointer);
}

std::optional<dnd_t::event_t> dnd_t::follow(core::step_input_t& step, math::Vector2 pointer) {
  if (capture) step.pointer_ok = false;
  if (state_ == state_t::dragging) {
    if (pointer == event_.cur) return std::nullopt;
    return report(state_t::dragging, phase_t::dragged, pointer);
  }
  // `cur` still holds the place of the press, because nothing is reported before the drag starts.
  // Moving 3 pixels and then 2 more the same way makes 5 and starts it, while exactly 4 does not.
  // That first event covers the whole distance from the press.
  if (length(pointer - event_.cur) <= click_radius) return std::nullopt;
  if (capture) inputter::capture(step);
  return report(state_t::dragging, phase_t::drag_started, pointer);
}

dnd_t::event_t dnd_t::report(state_t state, phase_t phase, math::Vector2 pointer) {
  state_ = state;
  event_ = {.cur = pointer, .prev = event_.cur, .start = event_.start, .phase = phase};
  return event_;
}

std::optional<dnd_t::event_t> click_t::update(core::step_input_t& step) {
  const std::optional<event_t> event = dnd_t::update(step);
  if (!event || event->phase != phase_t::drag_started) return event;
  // `follow` may have taken the capture just now. The next update gives it back and reports
  // `cancelled`, so the owner has to keep updating.
  cancel();
  return std::nullopt;
}

}  // namespace velmo::inputter

/*
 * Moves the cursor store to the ground under the mouse. update() compares the pointer and the
 * camera with the values it last acted on, and returns early if neither has changed enough or if a
 * steered or held cursor must stay. advance() runs the timers that update() reads, while
 * record_pointer() and hold_cursor() set the state that makes a resting pointer powerless.
 */
#include "battle/grid/mouse_follower.h"

#include <utility>

#include "battle/grid/grid.h"
#include "device/cursor/cursor_glide.h"
#include "world/input/container.h"
#include "world/renderer/camera.h"

namespace velmo::grid::detail {

mouse_to_grid_t::mouse_to_grid_t(input_append_t& picks, std::weak_ptr<cursor_store_t> store,
                                 input_append_t::filter_t filter)
    : picks_(&picks), store_(std::move(store)), filter_(std::move(filter)), view_(current_view()) {}

void mouse_to_grid_t::retarget(std::weak_ptr<cursor_store_t> store, input_append_t::filter_t filter) {
  store_ = std::move(store);
  filter_ = std::move(filter);
}

void mouse_to_grid_t::record_pointer(const core::step_input_t& step) {
  pointer_ = step.container->cursor.get().position;
  steered_ = true;
}

void mouse_to_grid_t::hold_cursor(math::Vector2 pointer, double seconds) {
  pointer_ = pointer;
  hold_seconds_ = seconds;
}

void mouse_to_grid_t::update(core::step_input_t& step) {
  inputter::container_t& input = *step.container;
  // An input step already handled is skipped, even if update() is called again for it.
  if (!step.pointer_ok || input.input_count == last_input_) return;
  last_input_ = input.input_count;
  const inputter::pointer_t& pointer = input.cursor.get();
  if (!pointer.inside) return;
  // pointer_ is not refreshed by small moves, so slow drift adds up: four steps of one pixel in a
  // line count as a move on the fourth.
  const bool pointer_moved = length(pointer.position - pointer_) >= min_pointer_move;
  if (pointer_moved) {
    steered_ = false;
    hold_seconds_ = 0;
  }
  // A resting pointer would otherwise pull the cursor back from where the keys put it while the camera follows them.
  if (!pointer_moved && (steered_ || hold_seconds_ > 0 || !view_changed())) return;
  // Stored before the glide test, so movement during a suppressed glide is used up and does not
  // pull the cursor afterwards.
  pointer_ = pointer.position;
  view_ = current_view();
  if (hover_suppression > 0 && IsCursorGliding()) return;
  const grid_f pick = choose_pick();
  const std::shared_ptr<cursor_store_t> store = store_.lock();
  if (store && !is_outside(pick)) store->set(round_to_cell(pick));
}

void mouse_to_grid_t::advance(double seconds) {
  if (hover_suppression > 0) hover_suppression -= seconds;
  if (hold_seconds_ <= 0) return;
  hold_seconds_ -= seconds;
  view_ = current_view();  // Once the hold is over, only a later change of view counts.
}

mouse_to_grid_t::view_t mouse_to_grid_t::current_view() {
  return {renderer::camera.eye, renderer::camera.target, renderer::camera.direction};
}

bool mouse_to_grid_t::view_changed() const {
  const view_t now = current_view();
  return length(now.eye - view_.eye) >= min_view_move || length(now.target - view_.target) >= min_view_move ||
         now.direction != view_.direction;
}

// The filter is a preference, not a bar: if it accepts no pick on the grid, the nearest ground is
// used and the cursor still follows the pointer.
grid_f mouse_to_grid_t::choose_pick() {
  const grid_f first = picks_->first_pick().position;
  if (!filter_) return first;
  const grid_f accepted = picks_->first_pick_where(filter_);
  // x differs from itself only when it is NaN, the mark for no pick.
  if (accepted.x != accepted.x || is_outside(accepted)) return first;
  return accepted;
}

}  // namespace velmo::grid::detail

/*
 * Moves the cursor store by held keys or stick, and hands the step to the mouse follower when
 * neither is held. `input` runs a state machine in `repeat_`: a press captures the input and moves
 * at once, later steps repeat on a timer, and letting go passes through `released` before the
 * mouse is followed again. The weak pointers at file scope let a new caller find the living
 * changer, follower and dragger without keeping them alive.
 */
#include "battle/grid/grid_changer.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "base/time/timer.h"
#include "battle/grid/grid.h"
#include "battle/grid/grid_selector.h"
#include "platform/math/convert.h"
#include "world/core/core.h"
#include "world/input/container.h"

namespace velmo::grid {
namespace {

std::weak_ptr<grid_changer_t> the_changer;
std::weak_ptr<detail::mouse_to_grid_t> the_follower;
std::weak_ptr<at_changer_t> the_dragger;

constexpr grid_i origin_cell{0, 0};

/// A quarter turn, halves to even, into 0 to 3; an angle that is not a number, or too large to tell, gives 0.
int32_t quarter_of(float angle) {
  const double quarters = std::nearbyint(static_cast<double>(angle) / (std::numbers::pi / 2));
  // The remainder keeps the sign of the angle: -90 degrees gives -1, which becomes 3.
  const int64_t q = math::truncate<int64_t>(quarters) % 4;
  return static_cast<int32_t>(q < 0 ? q + 4 : q);
}

}  // namespace

grid_changer_t::grid_changer_t(const std::shared_ptr<grid_changer_t>& self, core::core_t& owner, input_append_t& picks,
                               const battle_camera_t& camera, const float* height,
                               const std::shared_ptr<cursor_store_t>& store, input_append_t::filter_t filter,
                               int32_t order)
    : base_at_changer_t(owner, camera), picks_(&picks), store_(store) {
  follower_ = the_follower.lock();
  if (follower_) {
    follower_->retarget(store, filter);
  } else {
    follower_ = std::make_shared<detail::mouse_to_grid_t>(picks, store, std::move(filter));
    the_follower = follower_;
  }
  dragger_ = the_dragger.lock();
  if (!dragger_) {
    dragger_ = std::make_shared<at_changer_t>(owner, camera, height);
    the_dragger = dragger_;
  }
  dragger_->inputter::node_t::set_order(order - 1);
  owner.inputters.add(dragger_);
  // The cell is settled before `hold_store` asks for the display, so the cursor does not appear
  // first at its old place outside the grid.
  if (store && !is_inside(store->cell())) {
    const grid_i under_pointer = round_to_cell(picks.first_pick().position);
    store->set(is_inside(under_pointer) ? under_pointer : origin_cell);
  }
  hold_store(store);
  inputter::node_t::set_order(order);
  owner.inputters.add(self);
  owner.advancers.add(self);
}

void grid_changer_t::suppress_hover(double seconds) { follower_->hover_suppression = seconds; }

void grid_changer_t::hold_cursor(double seconds) {
  follower_->hold_cursor(owner_->inputters.cursor.get().position, seconds);
}

void grid_changer_t::retarget(const std::shared_ptr<cursor_store_t>& store, input_append_t::filter_t filter) {
  const std::shared_ptr<cursor_store_t> previous = store_.lock();
  if (store && !is_inside(store->cell())) {
    const grid_i cell = previous ? previous->cell() : grid_i{};
    store->set(is_inside(cell) ? cell : origin_cell);
  }
  store_ = store;
  hold_store(store);
  follower_->retarget(store, std::move(filter));
}

void grid_changer_t::hold_store(const std::shared_ptr<cursor_store_t>& store) {
  // The new token is taken before the old one is dropped, so holding the same store again leaves
  // its display alone. Without a store a dummy token takes its place, which still lets go of the
  // former store.
  show_token_ = store ? store->show() : std::make_shared<int>(0);
}

void grid_changer_t::advance(const core::step_input_t& step) { follower_->advance(step.dt); }

const inputter::direction_slot_t& grid_changer_t::slot(repeat_t source, const core::step_input_t& step) const {
  return source == repeat_t::pad ? step.container->stick : step.container->keys;
}

bool grid_changer_t::holds(repeat_t source, const core::step_input_t& step) const {
  const bool bound = source == repeat_t::pad ? pad_.passes() : keyboard_.passes();
  return enabled && slot(source, step).current.magnitude > inputter::direction_dead_zone && bound;
}

void grid_changer_t::input(core::step_input_t& step) {
  // A running hold is handled even without `pointer_ok`, since this node may itself own the
  // capture.
  if (repeat_ == repeat_t::keyboard || repeat_ == repeat_t::pad) {
    follow_held(step);
  } else if (step.pointer_ok) {
    start_or_follow_mouse(step);
  }
}

void grid_changer_t::follow_held(core::step_input_t& step) {
  const bool owned = step.pointer_ok || inputter::is_captured_by(step, this);
  if (!holds(repeat_, step) || !owned) {
    inputter::release_capture(step);
    repeat_ = repeat_t::released;
    return;
  }
  step.pointer_ok = false;
  const double now = GetAppTime();
  if (now < next_repeat_time_) return;
  // Counted from now, not from the time that was due, so a slow frame yields one move and no
  // burst. A press at 10.0 moves then, again at 10.25 or later, and next at least 0.075 after that
  // move.
  next_repeat_time_ = now + next_repeat;
  move(slot(repeat_, step).current.angle);
}

void grid_changer_t::start_or_follow_mouse(core::step_input_t& step) {
  // The stick is asked first, so it wins when both are held.
  if (holds(repeat_t::pad, step)) return begin_hold(step, repeat_t::pad);
  if (holds(repeat_t::keyboard, step)) return begin_hold(step, repeat_t::keyboard);
  if (!step.container->cursor.get().inside) return;
  // The first mouse step after a hold only records the pointer; `update` takes over from the next
  // one.
  if (repeat_ == repeat_t::released) {
    repeat_ = repeat_t::idle;
    follower_->record_pointer(step);
  } else {
    follower_->update(step);
  }
}

void grid_changer_t::begin_hold(core::step_input_t& step, repeat_t source) {
  repeat_ = source;
  inputter::capture(step);
  follower_->record_pointer(step);
  next_repeat_time_ = GetAppTime() + first_repeat;
  move(slot(source, step).current.angle);
}

void grid_changer_t::move(float angle) {
  const std::shared_ptr<cursor_store_t> store = store_.lock();
  if (!store) return;
  // Camera turn, bias and angle together pick one of four steps. A sum of 0.7854, right on a
  // diagonal, becomes 0.7941 with the bias, which is 0.506 quarters and rounds to 1 even if the
  // camera wavers slightly.
  const grid_i next = store->cell() + neighbour_steps[quarter_of(camera_.yaw() + turn_bias + angle)];
  // At the edge nothing changes: the selectors, the cell and the camera are left as they are.
  if (!is_inside(next)) return;
  grid_selector_t::clear_all();
  owner_->refresh_cursor();
  store->set(next);
  const math::Vector3 ground = to_world(next, std::nanf(""));
  if (!std::isnan(ground.y)) camera_.look_at(ground, {cursor_follow[0], follow_[1], cursor_follow[2]});
}

std::shared_ptr<grid_changer_t> grid_changer(core::core_t& owner, input_append_t& picks, const battle_camera_t& camera,
                                             const float* height, const std::shared_ptr<cursor_store_t>& store,
                                             input_append_t::filter_t filter, int32_t order) {
  if (const std::shared_ptr<grid_changer_t> living = the_changer.lock()) {
    // Only the store and the filter reach a living changer; the owner, picks, camera, height and
    // order given here are ignored.
    living->retarget(store, std::move(filter));
    return living;
  }
  const auto changer = pre_shared::make<grid_changer_t>(owner, picks, camera, height, store, std::move(filter), order);
  the_changer = changer;
  return changer;
}

}  // namespace velmo::grid

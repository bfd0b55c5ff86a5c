/*
 * Turns left clicks, the Enter keys and a pad button into a chosen cell for select_, or into a
 * call of cancel_. The factory function puts a new selector both in the file-wide list, which
 * decides who is active, and in the owner's inputters. input() then arms the selector, cancels a
 * press if need be, feeds the click gesture and, while no press is pending, looks at the confirm
 * buttons and the hover shape. press_ links these steps: while it is set, selection_cell measures
 * the mouse against the pressed cell.
 */
#include "battle/grid/grid_selector.h"

#include <cmath>
#include <utility>
#include <vector>

#include "battle/grid/grid.h"
#include "device/input/input.h"
#include "platform/host/keys.h"
#include "world/core/core.h"
#include "world/input/container.h"

namespace velmo::grid {
namespace {

/// Every selector ever made, oldest first; the newest that lives is the active one.
std::vector<std::weak_ptr<grid_selector_t>> selectors;

constexpr uint32_t cancel_button = mouse_button::right;
constexpr uint32_t confirm_pad_button = pad_button::a;

// Pops from the back alone, so an expired entry below a living one stays for now. With A alive, B
// expired and C alive nothing goes; once C dies, C and B are popped together and A is the newest.
void drop_expired_selectors() {
  while (!selectors.empty() && selectors.back().expired()) selectors.pop_back();
}

bool key_pressed(uint32_t key) {
  const DIApplication* input = DIApplication::Instance();
  return input && input->keys.Pressed(key);
}

bool pad_pressed(uint32_t button) {
  const DIApplication* input = DIApplication::Instance();
  return input && input->HasPad() && input->pad_buttons.Pressed(button);
}

// Asks for Down, not Pressed: a key held since before the selector was made must count here,
// though it gives no new press.
bool confirm_held() {
  const DIApplication* input = DIApplication::Instance();
  return input && (input->keys.Down(scan_code::enter) || input->keys.Down(scan_code::numpad_enter) ||
                   (input->HasPad() && input->pad_buttons.Down(confirm_pad_button)));
}

bool mouse_pressed(uint32_t button) {
  const DIApplication* input = DIApplication::Instance();
  return input && input->mouse_buttons.Pressed(button);
}

}  // namespace

grid_selector_t::grid_selector_t(core::core_t& owner, input_append_t& picks,
                                 const std::shared_ptr<cursor_store_t>& store, accept_t accept, select_t select,
                                 cancel_t cancel)
    : owner_(&owner),
      picks_(&picks),
      store_(store),
      accept_(std::move(accept)),
      select_(std::move(select)),
      cancel_(std::move(cancel)),
      armed_(!confirm_held()) {
  click_.capture = false;  // A press may still become a drag of the view.
}

// Calls no cancel_ and leaves click_ running. The release that follows finds press_ empty in
// on_click and is ignored.
void grid_selector_t::clear() { press_.reset(); }

void grid_selector_t::clear_all() {
  for (const std::weak_ptr<grid_selector_t>& entry : selectors) {
    if (const auto selector = entry.lock()) selector->clear();
  }
}

// Expired entries may remain in the middle of the list, so the search skips them until one locks.
bool grid_selector_t::is_active() {
  drop_expired_selectors();
  for (auto entry = selectors.rbegin(); entry != selectors.rend(); ++entry) {
    if (const auto selector = entry->lock()) return selector.get() == this;
  }
  return false;
}

// A press that ends in this step clears press_ inside on_click, so the confirm buttons and the
// hover shape are looked at again in the same step.
void grid_selector_t::input(core::step_input_t& step) {
  if (!armed_) armed_ = !confirm_held();
  const bool active = is_active();
  // Comes before click_.update, so a press that is no longer allowed is cancelled before the
  // gesture can report its release.
  if (press_ && (!active || mouse_pressed(cancel_button))) cancel_press(step);
  if (const auto event = click_.update(step)) {
    on_click(step, *event);
  } else if (press_ && click_.state() == inputter::dnd_t::state_t::pressed) {
    follow_press();  // Within the click's radius the pointer may still cross into the next cell.
  }
  if (press_) return;
  if (step.pointer_ok && active && enabled) confirm_by_button(step);
  hover(step);
}

void grid_selector_t::cancel_press(core::step_input_t& step) {
  click_.cancel();
  // Stops confirm_by_button for this step; the mouse follower's update also returns early when
  // pointer_ok is false.
  step.pointer_ok = false;
}

void grid_selector_t::on_click(core::step_input_t&, const inputter::dnd_t::event_t& event) {
  using phase_t = inputter::dnd_t::phase_t;
  if (event.phase == phase_t::pressed) {
    const grid_i cell = selection_cell(device_t::mouse);
    // A press off the grid leaves press_ empty, so the later phases of that click call neither
    // select_ nor cancel_.
    if (is_inside(cell)) {
      press_ = press_t{cell, owner_->push_cursor(pointing_cursor_key, pointing_cursor), nullptr};
    } else {
      press_.reset();
    }
    return;
  }
  if (!press_) return;
  if (event.phase == phase_t::cancelled) {
    // Reset first, so the pointer shape and the mute are let go before the callback runs.
    press_.reset();
    if (cancel_) cancel_(device_t::mouse);
    return;
  }
  if (event.phase != phase_t::released) {
    follow_press();
    return;
  }
  // The cell is copied and compared before the reset, because selection_cell uses the pressed cell
  // only while press_ is set. Pressed on (3, 4) and released over (3, 5), the comparison fails and
  // cancel_ runs.
  const grid_i pressed = press_->cell;
  const bool on_pressed_cell = selection_cell(device_t::mouse) == pressed;
  press_.reset();
  if (on_pressed_cell && select_) {
    select_(pressed, device_t::mouse);
  } else if (cancel_) {
    cancel_(device_t::mouse);
  }
}

// cursor_request doubles as the record of where the pointer was last: set means on the pressed
// cell. Each branch therefore acts once per crossing, not on every step.
void grid_selector_t::follow_press() {
  const bool on_pressed_cell = selection_cell(device_t::mouse) == press_->cell;
  if (!on_pressed_cell && press_->cursor_request) {
    press_->cursor_request.reset();
    const std::shared_ptr<cursor_store_t> store = store_.lock();
    // Without a living store there is nothing to mute, and an unrelated object fills the token.
    press_->mute_token = store ? store->mute() : std::make_shared<int>(0);
  } else if (on_pressed_cell && !press_->cursor_request) {
    press_->cursor_request = owner_->push_cursor(pointing_cursor_key, pointing_cursor);
    press_->mute_token.reset();
  }
}

// The pad wins when pad and keyboard are pressed in the same step. select_ receives grid_i{} when
// no cursor is shown or accept_ refuses its cell.
void grid_selector_t::confirm_by_button(const core::step_input_t&) {
  if (!armed_ || !select_) return;
  const bool pad = pad_pressed(confirm_pad_button);
  if (!pad && !key_pressed(scan_code::enter) && !key_pressed(scan_code::numpad_enter)) return;
  const device_t device = pad ? device_t::pad : device_t::keyboard;
  select_(selection_cell(device), device);
}

void grid_selector_t::hover(const core::step_input_t& step) {
  if (!step.container->cursor.get().inside) return;
  const grid_i cell = selection_cell(device_t::mouse);
  const std::shared_ptr<cursor_store_t> store = shown_store();
  const bool hovering = is_inside(cell) && (!store || store->cell() == cell);
  // The cursor request is pushed or dropped only when the answer changes; the stored request keeps
  // the shape in between.
  if (hovering == hovering_) return;
  hovering_ = hovering;
  hover_request_ = hovering ? owner_->push_cursor(pointing_cursor_key, pointing_cursor) : nullptr;
}

// Null stands for both a store that is gone and one that is hidden. The returned pointer keeps the
// store alive while the caller reads it.
std::shared_ptr<cursor_store_t> grid_selector_t::shown_store() const {
  std::shared_ptr<cursor_store_t> store = store_.lock();
  return store && store->is_shown() ? store : nullptr;
}

bool grid_selector_t::accepts(grid_i cell, device_t device) const { return !accept_ || accept_(cell, device); }

// With an accept_ the nearest ground need not win: if the picks round to (2, 5) and then (2, 7)
// and accept_ refuses (2, 5), the result is (2, 7).
grid_i grid_selector_t::mouse_cell() {
  const grid_f pick =
      accept_ ? picks_->first_pick_where([this](grid_f p) { return accept_(round_to_cell(p), device_t::mouse); })
              : picks_->first_pick().position;
  return round_to_cell(pick);
}

// Returns grid_i{} when nothing can be selected. Keyboard and pad depend on the shown cursor
// alone; the mouse uses the pressed cell, then the shown cursor, then the bare pick.
grid_i grid_selector_t::selection_cell(device_t device) {
  const std::shared_ptr<cursor_store_t> store = store_.lock();
  const std::shared_ptr<cursor_store_t> shown = shown_store();
  if (press_ && device == device_t::mouse) {
    const grid_i cell = mouse_cell();
    // A store that is hidden or gone has no say; a shown one must still stand on the pressed cell.
    const bool store_agrees = !store || !store->is_shown() || store->cell() == press_->cell;
    return cell == press_->cell && store_agrees ? cell : grid_i{};
  }
  if (device != device_t::mouse) return shown && accepts(shown->cell(), device) ? shown->cell() : grid_i{};
  if (shown) {
    const grid_i cell = shown->cell();
    // pick_in_cell gives NaN when no ground under the pointer lies in the cell, so a cursor moved
    // away by keys cannot be clicked from elsewhere.
    const bool under_pointer = !std::isnan(picks_->pick_in_cell(cell).x);
    return accepts(cell, device) && under_pointer ? cell : grid_i{};
  }
  if (!picks_->valid()) return {};
  const grid_i cell = mouse_cell();
  return is_inside(cell) ? cell : grid_i{};
}

std::shared_ptr<grid_selector_t> grid_selector(core::core_t& owner, input_append_t& picks,
                                               const std::shared_ptr<cursor_store_t>& store,
                                               grid_selector_t::accept_t accept, grid_selector_t::select_t select,
                                               grid_selector_t::cancel_t cancel) {
  const auto selector =
      std::make_shared<grid_selector_t>(owner, picks, store, std::move(accept), std::move(select), std::move(cancel));
  // Must precede the push: behind a living entry, expired ones can no longer be popped.
  drop_expired_selectors();
  selectors.push_back(selector);
  owner.inputters.add(selector);
  return selector;
}

}  // namespace velmo::grid

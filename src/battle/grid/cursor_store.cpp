/*
 * Keeps one cell and shows or hides its panel by whether the weakly held show and mute tokens are
 * still alive. Setting a new cell or taking a fresh token refreshes at once, while a dropped token
 * is noticed at the next refresh, which `advance` forces. Each refresh ends by telling the
 * listener, and mute outranks show.
 */
#include "battle/grid/cursor_store.h"

#include <vector>

#include "battle/grid/panels/show_panels.h"
#include "world/core/core.h"

namespace velmo::grid {

std::shared_ptr<void> cursor_store_t::token_slot_t::take() {
  std::shared_ptr<void> live = token.lock();
  if (live) return live;
  live = std::make_shared<int>(0);
  token = live;
  handed_out = true;
  return live;
}

bool cursor_store_t::token_slot_t::lapsed() {
  if (!handed_out || alive()) return false;
  handed_out = false;
  return true;
}

cursor_store_t::cursor_store_t(const std::shared_ptr<cursor_store_t>& self, core::core_t& owner, grid_i* mirror)
    : cell_(mirror ? *mirror : grid_i{}), mirror_(mirror) {
  owner.advancers.add(self);
}

cursor_store_t::~cursor_store_t() { tell({}); }

void cursor_store_t::advance(const core::step_input_t&) {
  // Both slots are polled before the test because `lapsed` also clears its flag; a short-circuit
  // would leave the second for another refresh a frame later.
  const bool shown_lapsed = show_.lapsed();
  const bool mute_lapsed = mute_.lapsed();
  if (shown_lapsed || mute_lapsed) refresh();
}

void cursor_store_t::set(grid_i cell) {
  if (cell == cell_) return;
  cell_ = cell;
  if (mirror_) *mirror_ = cell;
  // Dropping the mode to none makes `refresh` see a change, so a shown cursor gets a new panel at
  // the new cell.
  mode_ = mode_t::none;
  display_.reset();
  refresh();
}

std::shared_ptr<void> cursor_store_t::show() {
  if (show_.alive()) return show_.token.lock();
  // The local copy keeps the slot alive during the refresh; without it the token would already
  // have expired.
  std::shared_ptr<void> token = show_.take();
  refresh();
  return token;
}

std::shared_ptr<void> cursor_store_t::mute() {
  if (mute_.alive()) return mute_.token.lock();
  std::shared_ptr<void> token = mute_.take();
  refresh();
  return token;
}

void cursor_store_t::refresh() {
  if (mute_.alive()) {
    if (mode_ != mode_t::muted) {
      mode_ = mode_t::muted;
      display_ = make_display(cell_, mode_);
    }
    tell({});
  } else if (show_.alive()) {
    if (mode_ != mode_t::shown) {
      mode_ = mode_t::shown;
      display_ = make_display(cell_, mode_);
    }
    tell(cell_);
  } else {
    mode_ = mode_t::none;
    display_.reset();
    tell({});
  }
}

void cursor_store_t::tell(grid_i cell) const {
  if (listener_) listener_(cell);
}

panel_handle_t tmp_cursor_store_t::make_display(grid_i cell, mode_t mode) {
  if (mode != mode_t::shown) return {};
  std::vector<grid_i> cells{cell};
  return show_solid_panels_keyed(owner_, cursor_colour, cells, cursor_draw_key);
}

}  // namespace velmo::grid

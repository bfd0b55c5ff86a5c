/*
 * Answers for the player without showing anything. Each task keeps its callback in its `impl_t`,
 * and activation calls that callback with the cancelling answer, if there is one, and then
 * finishes with 0. The callback runs first, so it can push a following task while this one has not
 * yet finished. The free functions give fixed results, and the grid line toggle owns a handle that
 * it creates and drops by turns.
 */
#include "battle/command/views/views.h"

#include "battle/system/system.h"
#include "battle/unit/unit.h"

namespace velmo::battle::phase::manual {

// The views' first form: each closes as soon as it opens, as if the player had cancelled.

miasma_reward_t unit_miasma_reward(const bt_race_t&, int32_t) { return {}; }

// The callback is all the state this task needs, since it shows nothing.
struct cmd_status_t::impl_t {
  done_t done;
};
cmd_status_t::cmd_status_t(std::weak_ptr<cmd_status_t>, tasked_phase_t& phase, done_t done)
    : task_t(phase), impl_(std::make_unique<impl_t>(impl_t{std::move(done)})) {}
cmd_status_t::~cmd_status_t() = default;
void cmd_status_t::activate(int32_t) {
  // An empty callback is allowed: the call is skipped and the task still finishes.
  if (impl_->done) impl_->done();
  finish(0);
}
void cmd_status_t::deactivate(int32_t argument) { task_t::deactivate(argument); }
void cmd_status_t::on_refresh() {}
// No panel is ever up here, so there is no unit to name.
std::shared_ptr<unit::unit_t> cmd_status_t::shown_unit() const { return nullptr; }

struct cmd_status_detail_t::impl_t {
  // A strong pointer: the unit lives at least as long as this task, and `unit` can return it at
  // any time.
  std::shared_ptr<unit::unit_t> unit;
  done_t done;
};
cmd_status_detail_t::cmd_status_detail_t(std::weak_ptr<cmd_status_detail_t>, tasked_phase_t& phase,
                                         std::shared_ptr<unit::unit_t> unit, done_t done)
    : task_t(phase), impl_(std::make_unique<impl_t>(impl_t{std::move(unit), std::move(done)})) {}
cmd_status_detail_t::~cmd_status_detail_t() = default;
void cmd_status_detail_t::activate(int32_t) {
  if (impl_->done) impl_->done();
  finish(0);
}
void cmd_status_detail_t::deactivate(int32_t argument) { task_t::deactivate(argument); }
void cmd_status_detail_t::on_refresh() {}
std::shared_ptr<unit::unit_t> cmd_status_detail_t::unit() const { return impl_->unit; }

// The handle itself is the state. With `line_` null the first call creates the line and a second
// call releases it; the result is the state after the change.
bool grid_lines_toggle_t::toggle() {
  if (line_)
    line_.reset();
  else
    line_ = system_->add_state_grid_line(1);
  return on();
}

// A null handle holds nothing, so callers can keep and drop it as they would a real one.
std::shared_ptr<void> hold_choice_grid_lines(system_t&, std::vector<grid::grid_i>) { return nullptr; }

struct workers_selector_t::impl_t {
  done_t done;
};
workers_selector_t::workers_selector_t(std::weak_ptr<workers_selector_t>, tasked_phase_t& phase, done_t done)
    : task_t(phase), impl_(std::make_unique<impl_t>(impl_t{std::move(done)})) {}
workers_selector_t::~workers_selector_t() = default;
void workers_selector_t::activate(int32_t) {
  // Null tells the caller that no unit joined.
  if (impl_->done) impl_->done(nullptr);
  finish(0);
}
void workers_selector_t::deactivate(int32_t argument) { task_t::deactivate(argument); }

// Refuses every unit, whatever its side or state.
bool is_dismissable(const unit::unit_t&) { return false; }

struct cmd_dismiss_t::impl_t {
  std::shared_ptr<unit::unit_t> unit;
  done_t done;
};
cmd_dismiss_t::cmd_dismiss_t(std::weak_ptr<cmd_dismiss_t>, tasked_phase_t& phase, std::shared_ptr<unit::unit_t> unit,
                             done_t done)
    : task_t(phase), impl_(std::make_unique<impl_t>(impl_t{std::move(unit), std::move(done)})) {}
cmd_dismiss_t::~cmd_dismiss_t() = default;
void cmd_dismiss_t::activate(int32_t) {
  // False tells the caller that the unit stayed; `impl_->unit` is not touched.
  if (impl_->done) impl_->done(false);
  finish(0);
}
void cmd_dismiss_t::deactivate(int32_t argument) { task_t::deactivate(argument); }

struct cmd_item_chooser_t::impl_t {
  // Kept alive by the task, though activation answers without looking at what the unit carries.
  std::shared_ptr<unit::unit_t> unit;
  done_t done;
};
cmd_item_chooser_t::cmd_item_chooser_t(std::weak_ptr<cmd_item_chooser_t>, tasked_phase_t& phase,
                                       std::shared_ptr<unit::unit_t> unit, done_t done)
    : task_t(phase), impl_(std::make_unique<impl_t>(impl_t{std::move(unit), std::move(done)})) {}
cmd_item_chooser_t::~cmd_item_chooser_t() = default;
void cmd_item_chooser_t::activate(int32_t) {
  // 0 stands for no item, so a caller must test for it before using the id.
  if (impl_->done) impl_->done(0);
  finish(0);
}
void cmd_item_chooser_t::deactivate(int32_t argument) { task_t::deactivate(argument); }

}  // namespace velmo::battle::phase::manual

/*
 * Shows a small panel for the unit under the grid cursor and opens the detail view when a unit is
 * confirmed. Activation gathers the cursor, selector, cancel input and follower node in one
 * bundle, and the follower then compares what lies under the cursor with what the panel was built
 * from. A refresh runs the same comparison, so a change to the unit shows even when the cursor
 * rests. Deactivation empties the bundle, and the next activation builds it anew.
 */
#include "battle/command/cancel_input.h"
#include "battle/command/views/view_menu.h"
#include "battle/command/views/views.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/grid.h"
#include "battle/grid/grid_changer.h"
#include "battle/hud/unit_panel.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"

namespace velmo::battle::phase::manual {
namespace {

/// The status panel lies in the screen's lower left corner, clear of the money display at the upper right.
constexpr float corner_margin = 12;

// The placement counts from the screen's centre and names the panel's own centre, hence the
// halves. On a screen of 800 by 600 a panel of 200 by 100 gets x = -400 + 12 + 101 = -287 and y =
// 300 - 12 - 51 = 237.
void place_in_corner(unit::unit_panel_t& panel) {
  const math::Vector2 screen = views::screen_size();
  const math::Size size = panel.size();
  auto& placement = panel.drawing().placement;
  placement.x = -screen.x * 0.5 + corner_margin + (size.width + views::panel_frame) * 0.5;
  placement.y = screen.y * 0.5 - corner_margin - (size.height + views::panel_frame) * 0.5;
  placement.alpha = 1.0;
}

}  // namespace

struct cmd_status_t::impl_t {
  /// Polls the cursor, since the store tells only one listener and that is the command phase's.
  class follower_t : public advancer::node_t {
   public:
    // The task owns this node through `shown`, so a strong pointer back would form a cycle that
    // keeps both alive.
    explicit follower_t(std::weak_ptr<cmd_status_t> owner) : owner_(std::move(owner)) {}
    void advance(const core::step_input_t&) override {
      if (const std::shared_ptr<cmd_status_t> task = owner_.lock(); task && task->active()) task->impl_->follow();
    }

   private:
    std::weak_ptr<cmd_status_t> owner_;
  };

  // Members are destroyed in reverse order, so the changer and the selector go before the store
  // they were made with.
  struct shown_t {
    std::shared_ptr<grid::tmp_cursor_store_t> store;
    std::shared_ptr<void> cursor_shown;
    std::shared_ptr<grid::grid_changer_t> changer;
    std::shared_ptr<grid::grid_selector_t> selector;
    std::shared_ptr<void> cancel;
    std::shared_ptr<follower_t> follower;
    std::shared_ptr<unit::unit_panel_t> panel;
  };

  system_t* system = nullptr;
  shown_t shown;
  std::weak_ptr<unit::unit_t> unit;
  std::weak_ptr<unit::logical_t> shown_snapshot;

  void show(cmd_status_t& task);
  void follow();
  void select(cmd_status_t& task, grid::grid_i cell);
};

void cmd_status_t::impl_t::show(cmd_status_t& task) {
  system = task.system;
  std::shared_ptr<grid::tmp_cursor_store_t> store = system->cursor_store_ref.lock();
  shown.store = system->cursor_store(store);
  shown.cursor_shown = shown.store->show();
  shown.changer = system->make_grid_changer(shown.store);
  shown.selector = system->make_grid_selector(
      shown.store, [](grid::grid_i cell, grid::grid_selector_t::device_t) { return grid::is_inside(cell); },
      task.while_active(
          [](cmd_status_t& me, grid::grid_i cell, grid::grid_selector_t::device_t) { me.impl_->select(me, cell); }),
      [](grid::grid_selector_t::device_t) { return false; });
  shown.cancel = cancel_input(*system, task.while_active([](cmd_status_t& me, const grid::grid_i*) {
    views::play_cancel();
    me.answer();
  }));
  shown.follower = std::make_shared<follower_t>(task.weak_self());
  system->advancers.add(shown.follower);
  // Forgetting the last unit and snapshot makes the first `follow` build a panel for any unit
  // already under the cursor.
  unit.reset();
  shown_snapshot.reset();
  follow();
}

// A new panel when another unit comes under the cursor, or the same unit has changed.
void cmd_status_t::impl_t::follow() {
  if (!shown.store) return;
  const std::shared_ptr<unit::unit_t> under = views::unit_at(*system, shown.store->cell());
  const std::shared_ptr<unit::logical_t> snapshot = under ? under->logical() : nullptr;
  // The third test matters when the shown unit is destroyed: over an empty cell both units and
  // both snapshots are then null and compare equal, and only the leftover panel tells that
  // something must go.
  if (under == unit.lock() && snapshot == shown_snapshot.lock() && (shown.panel != nullptr) == (under != nullptr)) {
    return;
  }
  unit = under;
  shown_snapshot = snapshot;
  // The move leaves `shown.panel` null, so the early return below ends with no panel, while the
  // old one lives on in the deferred list.
  if (shown.panel) system->deferred.push_back(std::move(shown.panel));
  if (!under) return;
  shown.panel = pre_shared::make<unit::unit_panel_t>(*system, *snapshot);
  place_in_corner(*shown.panel);
}

// Runs only while the view is active, through `while_active`. The detail view gets a null
// callback, since nothing here waits for its answer.
void cmd_status_t::impl_t::select(cmd_status_t& task, grid::grid_i cell) {
  const std::shared_ptr<unit::unit_t> target = views::unit_at(*system, cell);
  if (!target) {
    views::play_refusal();
    return;
  }
  views::play_confirm();
  task.phase->push_task(pre_shared::make<cmd_status_detail_t>(*task.phase, target, nullptr), 0);
}

cmd_status_t::cmd_status_t(std::weak_ptr<cmd_status_t> self, tasked_phase_t& phase, done_t done)
    : view_task_t(std::move(self), phase, std::move(done)), impl_(std::make_unique<impl_t>()) {}

cmd_status_t::~cmd_status_t() = default;

void cmd_status_t::activate(int32_t) { impl_->show(*this); }

void cmd_status_t::deactivate(int32_t argument) {
  // The exchange empties `shown` at once, so `follow` stops at its store check and `panel` gives
  // null.
  hold(std::make_shared<impl_t::shown_t>(std::exchange(impl_->shown, {})));
  task_t::deactivate(argument);
}

void cmd_status_t::on_refresh() {
  if (active()) impl_->follow();
}

std::shared_ptr<unit::unit_t> cmd_status_t::shown_unit() const {
  // `unit` keeps its value after deactivation, so the panel decides whether a unit counts as
  // shown.
  return impl_->shown.panel ? impl_->unit.lock() : nullptr;
}

std::shared_ptr<unit::unit_panel_t> cmd_status_t::panel() const { return impl_->shown.panel; }

}  // namespace velmo::battle::phase::manual

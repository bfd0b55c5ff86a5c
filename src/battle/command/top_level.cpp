/*
 * Takes the player's input at the base of the stack and turns it into pushed tasks: a move, a
 * status view or the turn menu. activate first settles what needs no input, the end of the phase
 * or a unit lined up by mark_acted, and then shows the cursor and sets up the handlers for
 * choosing and stepping back. Both ways into a move go through begin_move, which selects and
 * focuses the unit before its move selector is pushed.
 */
#include "battle/command/top_level.h"

#include "battle/command/cancel_input.h"
#include "battle/command/manual_phase.h"
#include "battle/command/move_selector.h"
#include "battle/command/turn_menu.h"
#include "battle/command/views/views.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/grid_changer.h"
#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "device/sound/cache/playback.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase::manual {

top_level_t::top_level_t(std::weak_ptr<top_level_t> self, manual_phase_t& phase)
    : task_t(phase), self_(std::move(self)), phase_(&phase) {}

void top_level_t::activate(int32_t argument) {
  const std::shared_ptr<top_level_t> keep = self_.lock();  // Clearing the stack lets go of the task.
  if (phase_->is_over()) {
    phase_->clear_tasks(argument);
    return;
  }
  // Taking the unit empties the slot, so the activation after this one waits for the player again.
  if (const auto next = phase_->take_next_start()) {
    begin_move(*next);
    return;
  }
  const auto& cursor = phase_->cursor();
  hold(cursor->show());
  phase_->take_grid_changer();
  // The task holds these handlers, so a strong handle in them would keep it alive in a cycle. The
  // active() test drops input that comes while another task is on top.
  const std::weak_ptr<top_level_t> weak = self_;
  hold(system->make_grid_selector(cursor, {},
                                  [weak](grid::grid_i cell, grid::grid_selector_t::device_t) {
                                    if (const auto task = weak.lock(); task && task->active()) task->choose(cell);
                                  },
                                  {}));
  hold(cancel_input(*system, [weak](const grid::grid_i* clicked) {
    if (const auto task = weak.lock(); task && task->active()) task->step_back(clicked);
  }));
}

void top_level_t::choose(grid::grid_i cell) {
  const std::shared_ptr<unit::unit_t> unit = phase_->unit_at(cell);
  if (!unit) return;
  sound::play("se001");
  if (phase_->can_act(*unit)) {
    begin_move(*unit);
  } else {
    phase_->push_task(pre_shared::make<cmd_status_t>(*phase_, [] {}), 0);
  }
}

void top_level_t::step_back(const grid::grid_i* clicked) {
  sound::play("se001");
  // No clicked cell and a cell without a living unit are treated alike: both open the turn menu.
  if (const std::shared_ptr<unit::unit_t> unit = clicked ? phase_->unit_at(*clicked) : nullptr) {
    phase_->push_task(pre_shared::make<cmd_status_detail_t>(*phase_, unit, [] {}), 0);
  } else {
    phase_->push_task(pre_shared::make<turn_menu_t>(*phase_), 0);
  }
}

void top_level_t::begin_move(unit::unit_t& unit) {
  phase_->set_selected(unit.shared_from_this());
  phase_->focus(unit);
  phase_->push_task(pre_shared::make<move_selector_t>(*phase_, unit.shared_from_this()), 0);
}

}  // namespace velmo::battle::phase::manual

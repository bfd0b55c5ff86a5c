/*
 * Ties the cursor, the grid selector and the cancel listener to one task by giving it their
 * handles. The closures reach the task through a weak pointer, because a shared one would make the
 * task own itself through what it holds.
 */
#include "battle/command/cell_choice.h"

#include "battle/command/cancel_input.h"
#include "battle/command/manual_phase.h"
#include "battle/grid/cursor_store.h"
#include "battle/system/system.h"
#include "device/sound/cache/playback.h"

namespace velmo::battle::phase::manual {

void hold_cell_choice(task_t& task, const std::weak_ptr<task_t>& self, manual_phase_t& phase,
                      std::function<bool(grid::grid_i)> accepts, std::function<void(grid::grid_i)> choose) {
  const auto& cursor = phase.cursor();
  task.hold(cursor->show());
  phase.take_grid_changer();
  task.hold(task.system->make_grid_selector(
      cursor, [self, accepts](grid::grid_i cell, auto) { return !self.expired() && accepts(cell); },
      [self, choose](grid::grid_i cell, auto) {
        // The lock also keeps the task alive until the callback returns, even if the choice ends
        // it.
        if (const auto alive = self.lock(); alive && alive->active()) choose(cell);
      },
      {}));
  task.hold(cancel_input(*task.system, [self](const grid::grid_i*) {
    const auto alive = self.lock();
    if (!alive || !alive->active()) return;
    sound::play("se002");
    alive->finish(0);
  }));
}

}  // namespace velmo::battle::phase::manual

#pragma once

#include <functional>
#include <memory>

#include "battle/phase/phase.h"
#include "gamedata/grid/cell.h"

namespace velmo::battle::phase::manual {

class manual_phase_t;

/// Lets the player choose a cell of the map for a task: the phase's cursor shows and follows the pointer and the keys,
/// a confirmation on a cell that `accepts` admits goes to `choose` while the task is active, and a cancel ends the task
/// with "se002". The task holds what this makes; neither callback is called once the task has gone.
void hold_cell_choice(task_t& task, const std::weak_ptr<task_t>& self, manual_phase_t& phase,
                      std::function<bool(grid::grid_i)> accepts, std::function<void(grid::grid_i)> choose);

}  // namespace velmo::battle::phase::manual

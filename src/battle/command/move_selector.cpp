/*
 * Lets the player send a unit to a cell within its reach, follows the walk with the camera and
 * then opens the command menu. A move takes two activations: the first searches and shows the
 * cells, and choose queues the walk and pushes a walk_task_t. When that ends, the second finds
 * walked_ set and goes on to the menu. The cell and facing noted at construction go to the command
 * selector, as the unit has moved by then.
 */
#include "battle/command/move_selector.h"

#include <algorithm>

#include "battle/command/cell_choice.h"
#include "battle/command/command_selector.h"
#include "battle/command/manual_phase.h"
#include "battle/command/views/views.h"
#include "battle/devtools/map_viewer.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/grid.h"
#include "battle/grid/grid_changer.h"
#include "battle/grid/panels/show_panels.h"
#include "battle/phase/firing.h"
#include "battle/staging/recipes.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "device/sound/cache/playback.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase::manual {

move_selector_t::move_selector_t(std::weak_ptr<move_selector_t> self, manual_phase_t& phase,
                                 const std::shared_ptr<unit::unit_t>& unit)
    : task_t(phase),
      self_(std::move(self)),
      phase_(&phase),
      unit_(unit),
      origin_(unit->get_cell()),
      origin_facing_(unit->facing) {}

void move_selector_t::activate(int32_t) {
  const std::shared_ptr<move_selector_t> keep = self_.lock();
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  if (!unit) {
    finish(0);
    return;
  }
  // The flag is cleared as it is read, so a later activation searches afresh from the cell where
  // the unit then stands.
  if (std::exchange(walked_, false)) {
    open_commands();
    return;
  }
  // Must come first: the panels, the grid lines and the test for a choice all read reachable_.
  search(*unit);
  hold(grid::show_solid_panels(*system, reach_colour, reachable_));
  hold(hold_choice_grid_lines(*system, reachable_));
  hold_cell_choice(
      *this, self_, *phase_, [this](grid::grid_i cell) { return reaches(cell); },
      [this](grid::grid_i cell) { choose(cell); });
}

bool move_selector_t::reaches(grid::grid_i cell) const {
  return std::ranges::find(reachable_, cell) != reachable_.end();
}

void move_selector_t::search(unit::unit_t& unit) {
  const std::shared_ptr<unit::logical_t> logical = unit.logical();
  const unit::rules_move_t& move = logical->move;
  const grid::unit_map_t occupancy = build_unit_cell_map(unit);
  // Kept as a member because choose traces its route through this same result.
  search_ = grid::grid_search(occupancy, unit.get_cell(), {move.ground, move.water, move.jump}, move.pass_through,
                              developer::move_range_flag);
  if (logical->abilities.can_move) {
    reachable_ = search_.vacant_cells(occupancy);
  } else {
    // With this as the sole reachable cell, choose takes its own-cell branch and no walk is
    // queued.
    reachable_ = {unit.get_cell()};
  }
}

void move_selector_t::choose(grid::grid_i cell) {
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  if (!unit || !reaches(cell)) return;
  sound::play("se001");
  if (cell == unit->get_cell()) {
    open_commands();
    return;
  }
  const std::vector<grid::grid_i> route = grid::find_path(search_, cell);
  motion::container_t* motions = unit->motions();
  // The task stays as it is here, so the player can choose again.
  if (route.empty() || !motions) return;
  const motion::node_pointer_t after = motions->joined();
  const motion::node_pointer_t walk = motion::push_move(*motions, after, unit->get_cell(), route);
  // Home changes as soon as the walk is queued, not when it ends, and the logical state is
  // invalidated afterwards so that it does not keep resting on the old home.
  unit->home = cell;
  unit->invalidate_logical();
  // Without a node of its own there is no walk to follow, so the menu opens at once.
  if (!walk || walk == after) {
    open_commands();
    return;
  }
  // Set before the push, so that it is in place however soon the walk ends.
  walked_ = true;
  phase_->push_task(pre_shared::make<walk_task_t>(*phase_, unit, walk), 0);
}

void move_selector_t::open_commands() {
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  if (!unit) return;
  phase_->push_task(pre_shared::make<command_selector_t>(*phase_, unit, origin_, origin_facing_), 0);
}

walk_task_t::walk_task_t(std::weak_ptr<walk_task_t> self, tasked_phase_t& phase,
                         const std::shared_ptr<unit::unit_t>& unit, const multi_queue::node_t::pointer_t& walk)
    : walk_follower_t(phase, unit, walk) {
  // Steps can arrive from here on, even while the task is not on top; advance passes those over.
  if (const auto me = self.lock()) system->advancers.add(me);
}

void walk_task_t::advance(const core::step_input_t& step) {
  if (active()) walk_follower_t::advance(step);
}

void walk_task_t::follow(const math::Vector3& position) { system->look_at(camera_seconds, position); }

}  // namespace velmo::battle::phase::manual

/*
 * Ties a task to a walk through weak references, so it prolongs neither the walk nor the unit's
 * life.
 */
#include "battle/phase/walk_follower.h"

#include "battle/system/system.h"
#include "battle/unit/unit.h"

namespace velmo::battle::phase {

walk_follower_t::walk_follower_t(tasked_phase_t& phase, const std::shared_ptr<unit::unit_t>& unit,
                                 const multi_queue::node_t::pointer_t& walk)
    : task_t(phase), unit_(unit), walk_(walk) {}

void walk_follower_t::advance(const core::step_input_t& step) {
  if (done_ || !step.running) return;
  if (walk_.expired()) {
    done_ = true;
    finish(0);
    return;
  }
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  // Without its unit the task only waits: the end of the walk's node still finishes it.
  if (!unit) return;
  follow(system->unit_position(unit->battle_id));
}

}  // namespace velmo::battle::phase

#pragma once

#include <memory>

#include "battle/phase/commander.h"
#include "battle/phase/firing.h"
#include "battle/phase/phase.h"
#include "battle/rules/reactions.h"
#include "battle/rules/work.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase {

/// One skill use as the rules carry it out: the work of its participants, its compute record and the cells it
/// reaches. It lives until the command is over, so that what happened can still be read.
struct action_t {
  std::shared_ptr<unit::unit_t> actor_unit;
  activeinf::work_ptr actor;
  activeinf::work_list_t targets;
  activeinf::compute_one_t one;
  command_t::points_t points;
  bool any_effect = false;
};

/// The cost of the use, from the unit's MP.
void pay_cost(unit::unit_t& unit, const command_t& command);

/// The participants of one use aimed at the target: the actor, and each unit that the skill concerns on the cells it
/// reaches, each placed on its cell. A skill that draws its targets at random draws once for each cell it reaches,
/// among the units concerned in reach; a unit drawn again counts its repeats.
action_t prepare_action(unit::unit_t& actor, const command_t& command, const command_t::area_t& area,
                        grid::grid_i target);

/// Runs the skill's effects, then writes each participant's running HP and MP back to its unit, within its maximum.
void run_action(action_t& action);

/// Every participant once: the actor first, then the targets in their order.
activeinf::work_list_t participants(const action_t& action);

/// What the action did to each participant.
command_t::result_t result_of(const action_t& action);

}  // namespace velmo::battle::phase

#include "battle/phase/phase.h"
#include "battle/phase/turn_phases.h"
#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"

namespace velmo::battle::phase {
namespace {

/// The player chose to retry the battle: nothing follows.
constexpr int32_t retry_status = 2;

}  // namespace

void action_phase_t::next() {
  set_phase(*system, system->result() == retry_status ? nullptr : make_turnend_phase(*system, side));
}

void action_phase_t::end_side_stays() {
  system->units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->side == side) unit->end_stay();
  });
}

}  // namespace velmo::battle::phase

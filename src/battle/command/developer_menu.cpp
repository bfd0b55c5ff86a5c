/*
 * Offers four shortcuts for testing a battle and carries out the chosen one. Restore and anger
 * change the unit, invalidate its logical state and finish the menu with 0. Win and lose pass
 * their status to decide_from_phase, which clears the phase's whole stack, so they need no finish
 * of their own.
 */
#include "battle/command/developer_menu.h"

#include <limits>

#include "battle/command/manual_phase.h"
#include "battle/command/text_ids.h"
#include "battle/command/turn_menu.h"
#include "battle/unit/unit.h"

namespace velmo::battle::phase::manual {
namespace {

constexpr int32_t won = 1;
constexpr int32_t lost = -1;

}  // namespace

developer_menu_t::developer_menu_t(std::weak_ptr<developer_menu_t> self, manual_phase_t& phase,
                                   const std::shared_ptr<unit::unit_t>& unit)
    : menu_task_t(std::move(self), phase), phase_(&phase), unit_(unit) {}

std::vector<menu_entry_t> developer_menu_t::entries() {
  return {{label_text(text_id::developer_restore), restore},
          {label_text(text_id::developer_anger), anger},
          {label_text(text_id::developer_win), win},
          {label_text(text_id::developer_lose), lose}};
}

void developer_menu_t::on_decide(intptr_t value) {
  // Finishing or clearing the stack can let go of this task, so a handle is held until the switch
  // is done.
  const auto alive = keep();
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  switch (value) {
    case restore:
      // With the unit gone the menu stays open, as finish is not reached.
      if (!unit) break;
      // The snapshot clamps the vitals to their maxima.
      unit->hp = unit->mp = std::numeric_limits<float>::max();
      unit->invalidate_logical(true);
      finish(0);
      break;
    case anger:
      if (!unit) break;
      unit->set_anger(full_anger);
      unit->invalidate_logical(true);
      finish(0);
      break;
    case win: decide_from_phase(*phase_, won); break;
    case lose: decide_from_phase(*phase_, lost); break;
    default: break;
  }
}

}  // namespace velmo::battle::phase::manual

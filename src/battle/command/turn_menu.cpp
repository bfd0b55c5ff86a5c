/*
 * Offers the choices that concern the whole turn or battle. Ending the turn clears the phase's
 * stack at once and calling pushes a selector, while retry and escape go through ask and take
 * effect only on a yes. decide_from_phase, which the developer menu uses too, records the result
 * and then empties the stack.
 */
#include "battle/command/turn_menu.h"

#include "battle/command/manual_phase.h"
#include "battle/command/text_ids.h"
#include "battle/command/views/views.h"
#include "battle/system/system.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase::manual {
namespace {

// The statuses that the menu decides.
constexpr int32_t escaped = 0;
// Like 0 for escape, this lies above -1, from which on is_over takes the battle as decided.
constexpr int32_t retried = 2;

}  // namespace

turn_menu_t::turn_menu_t(std::weak_ptr<turn_menu_t> self, manual_phase_t& phase)
    : menu_task_t(std::move(self), phase), phase_(&phase) {}

std::vector<menu_entry_t> turn_menu_t::entries() {
  return {{label_text(text_id::end_turn), end_turn},
          {label_text(text_id::call), call},
          {label_text(text_id::retry), retry},
          {label_text(text_id::escape), escape}};
}

void turn_menu_t::on_decide(intptr_t value) {
  switch (value) {
    case end_turn: phase_->clear_tasks(0); break;
    case call:
      phase_->push_task(pre_shared::make<workers_selector_t>(*phase_, [](const std::shared_ptr<unit::unit_t>&) {}), 0);
      break;
    case retry: ask(text_id::confirm_retry, retried); break;
    case escape: ask(text_id::confirm_escape, escaped); break;
    default: break;
  }
}

void turn_menu_t::ask(int32_t question_id, int32_t status) {
  // The answer captures the phase and the status instead of this menu, so it does not depend on
  // the menu still existing.
  manual_phase_t* phase = phase_;
  phase_->push_task(pre_shared::make<confirmation_t>(*phase_, question_id,
                                                     [phase, status](bool yes) {
                                                       if (yes) decide_from_phase(*phase, status);
                                                     }),
                    0);
}

void decide_from_phase(manual_phase_t& phase, int32_t status) {
  system_t& battle = *phase.system;
  // Recorded before the stack is cleared, so that is_over can already see the result while the
  // tasks go.
  battle.decide(status, battle.turn_count_for_side(phase.side));  // Only a first decision counts.
  phase.clear_tasks(0);
}

}  // namespace velmo::battle::phase::manual

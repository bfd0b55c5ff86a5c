#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/command/command_menu.h"

namespace velmo::battle::phase::manual {

class manual_phase_t;

/// The player's global menu, "turn": end the turn, call a unit from the roster, or, each after a question, retry the
/// battle or escape from it. Stepping back closes it.
class turn_menu_t final : public menu_task_t {
 public:
  enum entry_t : intptr_t { end_turn = 1, call = 2, retry = 3, escape = 4 };

  turn_menu_t(std::weak_ptr<turn_menu_t> self, manual_phase_t& phase);

  const char* name() const override { return "turn"; }

 private:
  std::vector<menu_entry_t> entries() override;
  void on_decide(intptr_t value) override;
  void ask(int32_t question_id, int32_t status);

  manual_phase_t* phase_;
};

/// Decides the battle from the player's phase, with the turns that the side has had, and ends the phase.
void decide_from_phase(manual_phase_t& phase, int32_t status);

}  // namespace velmo::battle::phase::manual

#pragma once

#include <cstdint>
#include <memory>

#include "battle/phase/phase.h"

/// The player's side's action phase: the player picks a unit, moves it, chooses what it does and where, and confirms,
/// until every unit has acted, the turn is ended, or the battle is decided.
namespace velmo::battle::phase::manual {

class manual_phase_t : public action_phase_t {
 public:
  manual_phase_t(std::weak_ptr<manual_phase_t> self, system_t& system);

  void start() override;
  void leave() override;
  std::shared_ptr<task_t> resume_base_task(int32_t argument) override;

  /// Moves the selection to the unit with the id, with "se001"; false when the id is 0 or the unit is selected
  /// already.
  bool select_unit(int32_t unit_id);

 private:
  std::weak_ptr<manual_phase_t> self_;
};

}  // namespace velmo::battle::phase::manual

#pragma once

#include <cstdint>
#include <memory>

#include "battle/grid/grid_selector.h"
#include "battle/phase/phase.h"
#include "gamedata/grid/cell.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase::manual {

class manual_phase_t;

/// The base task of the player's phase, "top": the cursor runs over the map; choosing a unit that can act begins its
/// move, choosing another shows the status view, a right click on a unit its detail, and stepping back, or a right
/// click on no unit, opens the turn menu. Once nobody can act, or the battle is
/// decided, it clears the stack and the phase ends.
class top_level_t final : public task_t {
 public:
  top_level_t(std::weak_ptr<top_level_t> self, manual_phase_t& phase);

  const char* name() const override { return "top"; }
  void activate(int32_t argument) override;

 private:
  void choose(grid::grid_i cell);
  void step_back(const grid::grid_i* clicked);
  void begin_move(unit::unit_t& unit);

  std::weak_ptr<top_level_t> self_;
  manual_phase_t* phase_;
};

}  // namespace velmo::battle::phase::manual

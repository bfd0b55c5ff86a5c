#pragma once

#include <cstdint>
#include <utility>

#include "base/object/hook.h"
#include "gamedata/grid/cell.h"

namespace velmo::battle {
class system_t;
}

namespace velmo::battle::unit {

class logical_t;

/// Of the hotspots of the battle: how many the side holds, and whether the cell lies in one of them. Unset, a side
/// holds none.
inline Hook<std::pair<int32_t, bool>(system_t& system, int32_t side, grid::grid_i cell)> HeldHotspotsHook;

/// The recovery that a unit's next turn will bring it, as the detail panel shows it.
struct recovery_t {
  int32_t hp = 0;
  int32_t mp = 0;
};

/// The stage's recovery by the hotspots that the unit's side holds and the unit's turn repairs, raised by the
/// difficulty and by the repairs that the unit receives; none for a vital that the unit may not repair at the turn.
recovery_t preview_recovery(system_t& system, const logical_t& snapshot);

}  // namespace velmo::battle::unit

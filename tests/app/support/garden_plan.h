#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/grid/grid.h"

namespace velmo::battle::unit {
class unit_t;
}

/// How a player who knows the sample's garden battle plays it, whatever her hands: Mira takes the gate lantern and
/// holds it while a gloom sprite is left; Kohaku fetches the chest; the others keep together behind Tobin, strike the
/// weakest foe within reach and go for the one nearest the lantern, until Old Moss falls.
namespace garden_plan {

using grid_i = velmo::grid::grid_i;
using unit_ptr = std::shared_ptr<velmo::battle::unit::unit_t>;

inline constexpr int32_t mira = 10, tobin = 20, kohaku = 30, firefly = 1030;
inline constexpr int32_t gloom_sprite = 1000, dusk_moth = 1010, old_moss = 1020, bramble = 1040;
/// The gate lantern, the stage's hotspot.
inline constexpr grid_i lantern{5, 8};

/// What one of the party does: where it ends its move, and whom it then strikes with which skill (the label of the
/// command menu's row), or nobody, to wait.
struct Order {
  grid_i cell;
  unit_ptr target;
  std::string skill;
};

/// The party in the order in which its members act; the firefly once it has been called.
std::vector<int32_t> TurnOrder();

/// The order for a unit of the party that may act, given the cells its move reaches.
Order Plan(velmo::battle::unit::unit_t& unit, const std::vector<grid_i>& reachable);

/// The first living unit of the battle with the table number, or none.
unit_ptr UnitOf(int32_t unit_id);
/// The living foes, the bramble left out: it only stands in the way.
std::vector<unit_ptr> Foes();
/// The cell of the chest while it lies on the map.
std::optional<grid_i> Chest();
/// The pond's cells, which lie lower and slow whoever wades in.
bool InPond(grid_i cell);
int Distance(grid_i a, grid_i b);

}  // namespace garden_plan

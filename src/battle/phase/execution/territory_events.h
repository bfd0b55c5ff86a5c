#pragma once

#include <memory>
#include <vector>

#include "battle/territory/flower.h"
#include "battle/territory/territories.h"

namespace velmo::battle::unit {
class unit_t;
}

/// What happens when a unit ends a move on territories: hotspots and flowers fire the stage's events for it, a
/// player's unit picks up the treasure it finds, and enter spots run their own events.
namespace velmo::battle::phase {

/// The territories of that kind that hold the unit's cell and concern the unit, in the battle's order.
template <class Territory>
std::vector<std::shared_ptr<Territory>> territories_under(territory::territories_t& territories,
                                                          const unit::unit_t& unit, grid::grid_i cell) {
  std::vector<std::shared_ptr<Territory>> found;
  territories.for_each([&](territory::territory_t& territory) {
    auto* kind = dynamic_cast<Territory*>(&territory);
    if (kind && kind->contains(cell) && kind->accepts(unit)) {
      found.push_back(std::static_pointer_cast<Territory>(territory.shared_from_this()));
    }
    return false;
  });
  return found;
}

/// Whether any hotspot or treasure, any flower, any enter spot lies under the unit.
bool treads_on_something(system_t& system, unit::unit_t& unit);
bool stands_on_flower(system_t& system, unit::unit_t& unit);
bool enters_spot(system_t& system, unit::unit_t& unit);

/// "tread": the hotspot events for a unit that stands on a hotspot, and the treasure under it into its items.
void tread(system_t& system, unit::unit_t& unit);
/// "flower": the flower events for a unit that stands on a flower, whose cells light up.
void visit_flower(system_t& system, unit::unit_t& unit);
/// A rising disc of light on each cell of the grid that a flower under the unit covers.
void light_flowers(system_t& system, unit::unit_t& unit);
/// "enter": the events of every enter spot under the unit; a spot whose events have ended for good, or have failed,
/// goes.
void enter_spots(system_t& system, unit::unit_t& unit);

/// Gives the treasure's item to the unit, and takes the treasure off the map.
void pick_up(system_t& system, unit::unit_t& unit, territory::treasure_t& treasure);

}  // namespace velmo::battle::phase

#include <limits>

#include "battle/grid/grid.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "battle/unit/units.h"

namespace velmo::battle {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

}  // namespace

math::Vector3 system_t::unit_position(uint32_t battle_id) {
  const std::shared_ptr<unit::unit_t> unit =
      units->find_if([&](const std::shared_ptr<unit::unit_t>& candidate) { return candidate->battle_id == battle_id; });
  const math::Vector3 position = unit ? unit->puppet->position() : math::Vector3{nan, nan, nan};
  focus_height = position.y;
  return position;
}

math::Vector3 system_t::cell_position(grid::grid_i cell) {
  const std::shared_ptr<unit::unit_t> unit =
      units->find_if([&](const std::shared_ptr<unit::unit_t>& candidate) { return candidate->get_cell() == cell; });
  const math::Vector3 position = unit ? unit->puppet->position() : grid::to_world(cell, nan);
  focus_height = position.y;
  return position;
}

/// The selection of units by a selector value belongs to the player's command interface; until it is there, a
/// selector names no unit and gives the unset position.
math::Vector3 system_t::group_position(int32_t) {
  focus_height = nan;
  return {nan, nan, nan};
}

}  // namespace velmo::battle

#include <limits>
#include <optional>

#include "battle/grid/grid.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "battle/unit/units.h"

namespace velmo::battle {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

/// The smallest sphere that holds both.
math::Sphere enclose(const math::Sphere& a, const math::Sphere& b) {
  const math::Vector3 offset = b.center - a.center;
  const float distance = math::length(offset);
  if (distance + b.radius <= a.radius) return a;
  if (distance + a.radius <= b.radius) return b;
  const float radius = (distance + a.radius + b.radius) * 0.5f;
  return {a.center + offset * ((radius - a.radius) / distance), radius};
}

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

math::Sphere unit_bounding_sphere(const unit::unit_t& unit) { return unit.puppet->model()->bounding_sphere(); }

/// A selector below 0x1000000 is a unit number: it names every unit of the battle made from it, as the stage's unit
/// filters do, and leaves out the units with a generated battle id.
math::Vector3 system_t::group_position(int32_t selector) {
  std::optional<math::Sphere> bounds;
  units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->unit_id != selector || (unit->flags & unit::flag::anonymous) || !unit->puppet->model()) return;
    const math::Sphere sphere = unit_bounding_sphere(*unit);
    bounds = bounds ? enclose(*bounds, sphere) : sphere;
  });
  const math::Vector3 centre = bounds ? bounds->center : math::Vector3{nan, nan, nan};
  focus_height = centre.y;
  return centre;
}

}  // namespace velmo::battle

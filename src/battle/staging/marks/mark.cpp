/*
 * Builds the marks of living units and finds the point on a body where an effect belongs. A unit
 * mark reads its two ends from the figure once and caches them; points are then interpolated
 * between them or taken from the ground.
 */
#include "battle/staging/marks/mark.h"

#include <cmath>

#include "battle/grid/grid.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"

namespace velmo::battle {

void weak_units_marker_t::for_each(const mark_visitor_t& visit) {
  for (const mark_t& mark : built()) visit(mark);
}

void weak_units_marker_t::refresh(std::vector<mark_t>& marks) {
  if (marks.capacity() < units->size()) marks.reserve(units->size());
  for (const std::weak_ptr<unit::unit_t>& entry : *units) {
    // The mark holds a raw pointer and the lock ends here, so something else must keep the unit
    // alive during the visit.
    if (const auto unit = entry.lock()) marks.push_back(mark_t::on_unit(unit.get()));
  }
}

std::vector<mark_t>& weak_units_marker_t::built() {
  if (dirty) {
    dirty = false;
    refresh(marks);
  }
  return marks;
}

body_t unit_body(const unit::unit_t& unit) {
  const unit::puppet_t* puppet = unit.puppet;
  if (!puppet || !puppet->model()) return {unset_vector, unset_vector};
  const auto [foot, head] = puppet->project_hud();
  return {foot, head};
}

body_t mark_body(const mark_t& mark) {
  if (mark.stale) {
    // Cleared even if the unit has no figure, so this mark then keeps its unset ends.
    mark.stale = false;
    const body_t body = mark.unit ? unit_body(*mark.unit) : body_t{unset_vector, unset_vector};
    mark.foot = body.foot;
    mark.head = body.head;
  }
  return {mark.foot, mark.head};
}

math::Vector3 body_point(const body_t& body, float t) {
  if (std::isnan(t)) return grid::ground_at(body.foot.x, body.foot.z, unset_coordinate);
  // Compared so that a NaN component counts as a difference.
  if (!(body.foot == body.head)) return body_lerp(body, t);
  return body.foot;
}

math::Vector3 body_lerp(const body_t& body, float t) { return body.foot + (body.head - body.foot) * t; }

}  // namespace velmo::battle

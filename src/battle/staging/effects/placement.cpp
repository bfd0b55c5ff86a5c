/*
 * Turns a step's "to" parameter into the marks that receive its effects, and turns such a mark
 * into a world position. resolve_placement goes first: it stores the step's shift in the context
 * and returns either a new one-place marker or a target marker whose marks it has moved.
 * effect_position then applies the stored shift, so it must follow the resolve_placement of the
 * same step. NaN has a meaning of its own throughout: as a ratio it asks for the ground, and as a
 * mark's height it makes effect_position use the acting figure's height.
 */
#include "battle/staging/effects/placement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/grid/grid.h"
#include "battle/staging/cell_points.h"
#include "battle/staging/effects/shared_params.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "platform/math/angle.h"
#include "platform/math/bounds.h"
#include "vlib/random/shared_random.h"

namespace velmo::battle {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float lift = ground_lift;
constexpr float two_levels = 2 * grid::level_height;
constexpr float scatter_radius_cells = 0.4f;

namespace kind {
constexpr int32_t point = 0;
constexpr int32_t selected_target = 1;
constexpr int32_t user = 2;
constexpr int32_t targets_centre = 3;
constexpr int32_t target_position = 4;
constexpr int32_t on_targets = 5;
constexpr int32_t on_targets_b = 6;
constexpr int32_t scattered = 7;
}  // namespace kind

struct to_param_t {
  int32_t kind = kind::point;
  float t = nan;
  bool raised = false;  ///< To the height of "from".
};

to_param_t read_to(effect_context_t& context) {
  to_param_t to;
  const deserialize_acp::value_t& value = param_value(context, "to");
  if (value.is_bool()) {
    to.raised = value.to_bool_or(false);
  } else if (value.is_array()) {
    const auto elements = value.elements();
    to.kind = elements.empty() ? 0 : elements[0].to_int_or(0);
    // The default ratio depends on the kind: [0] keeps NaN and stays on the ground, while [2] gets
    // 0.5, halfway up the body.
    if (to.kind != kind::point) to.t = 0.5f;
    if (elements.size() > 1) {
      if (elements[1].is_bool()) {
        to.raised = elements[1].to_bool_or(false);
      } else {
        to.t = param_to_float(elements[1], to.t);
      }
    }
    // The shift goes straight into the context, and only if the array is long enough, so the
    // caller has to clear it first: [3, 0.5, 1] sets side to 1 and leaves forward alone.
    if (elements.size() > 2) context.side_offset = param_to_float(elements[2], 0);
    if (elements.size() > 3) context.forward_offset = param_to_float(elements[3], 0);
  } else if (value.is_scalar()) {
    to.t = param_to_float(value, nan);
  }
  return to;
}

math::Vector3 ground_under(math::Vector3 point) { return grid::ground_at(point.x, point.z, nan); }

/// 0 the foot, 1 the head, NaN the ground under the foot.
math::Vector3 body_at(const body_t& body, float t) {
  // NaN has to be tested on its own, since it equals no number and would otherwise fall through to
  // body_lerp.
  if (std::isnan(t)) return ground_under(body.foot);
  if (t == 0) return body.foot;
  if (t == 1) return body.head;
  return body_lerp(body, t);
}

/// The height of the origin of travelling effects above the acting unit's feet.
float origin_height(const effect_context_t& context) {
  const unit::unit_t& user = context.user_unit();
  const float offset = user.appearance ? user.appearance->height_offset : 0;
  // Taking off the height of the feet leaves a height that can be added to any other ground: an
  // origin at 1.5 over feet at 1.0, with an offset of 0.2, gives 0.7.
  return read_from(context).origin.y - mark_body(*context.user).foot.y + offset;
}

bool unit_inside(const unit::unit_t* unit) { return unit && grid::is_inside(unit->cell); }

math::Vector3 selected_target_point(const effect_context_t& context, float t) {
  if (std::isnan(t)) return grid::to_world_f(context.point, nan);
  // A point inside the grid looks for a unit inside it, and a point outside for one outside; a
  // mark without a unit counts as outside. The first match wins, and without one the ratio is
  // applied above the point itself.
  const bool point_inside = check_cell_in_grid(context.point) == 0;
  const mark_t* chosen = nullptr;
  for (const mark_t* mark = context.targets->begin(); mark != context.targets->end() && !chosen; ++mark) {
    if (unit_inside(mark->unit) == point_inside) chosen = mark;
  }
  return chosen ? body_point(mark_body(*chosen), t) : point_position(context.point, t);
}

math::Vector3 targets_centre_point(const effect_context_t& context, float t) {
  marker_t& targets = *context.targets;
  if (targets.size() == 1) return body_at(mark_body(*targets.front()), t);
  std::vector<math::Vector3> points;
  targets.for_each([&](const mark_t& mark) {
    const body_t body = mark_body(mark);
    points.push_back(std::isnan(t) || t == 0 ? body.foot : t == 1 ? body.head : body_lerp(body, t));
  });
  if (!points.empty()) {
    const math::Vector3 centre = math::bounding_sphere(points).center;
    // Targets may stand at different heights, so the centre of their feet need not lie on the
    // ground; for NaN the ground is looked up again below it.
    return std::isnan(t) ? ground_under(centre) : centre;
  }
  math::Vector3 point = grid::to_world_f(context.point, nan);
  if (!std::isnan(t) && t != 0) point.y += t * two_levels;
  return point;
}

math::Vector3 target_position_point(const effect_context_t& context, float t) {
  if (context.cells.empty()) return point_position(context.point, t);
  // A number out of range takes the nearest end: with three positions, -1 reads the first and 7
  // the last.
  const int32_t index = std::clamp(read_to_no(context), 0, context.cell_count - 1);
  return point_position(context.cells[static_cast<size_t>(index)], t);
}

math::Vector3 placed_point(const effect_context_t& context, const to_param_t& to) {
  switch (to.kind) {
    case kind::point: return point_position(context.point, to.t);
    case kind::selected_target: return selected_target_point(context, to.t);
    case kind::user: return body_point(mark_body(*context.user), to.t);
    case kind::target_position: return target_position_point(context, to.t);
    default: return targets_centre_point(context, to.t);
  }
}

marker_t* place_on_marks(marker_t& marker, float t, float height) {
  marker.for_each([&](const mark_t& mark) {
    const body_t body = mark_body(mark);
    if (std::isnan(t) || t == 0 || t == 1) {
      mark.pos = body_at(body, t);
    } else {
      set_mark_lerp(mark, t);
    }
  });
  // A given height replaces the usual lift instead of adding to it.
  marker.for_each([&](const mark_t& mark) { mark.pos.y += std::isnan(height) ? lift : height; });
  return &marker;
}

}  // namespace

marker_t* resolve_placement(effect_context_t& context) {
  context.side_offset = 0;
  context.forward_offset = 0;
  to_param_t to = read_to(context);
  float height = nan;
  if (to.raised) {
    // The height of "from" counts from the ground, so any ratio read earlier is dropped; otherwise
    // the two would add up.
    to.t = nan;
    height = origin_height(context);
  }
  // Kind 7 has to be caught before the test for kind 6 and above, which would take it too. It uses
  // neither the ratio nor the height.
  if (to.kind == kind::scattered) {
    context.targets_b->for_each(scatter_mark);
    return context.targets_b;
  }
  if (to.kind == kind::on_targets) return place_on_marks(*context.targets, to.t, height);
  if (to.kind >= kind::on_targets_b) return place_on_marks(*context.targets_b, to.t, height);
  math::Vector3 point = placed_point(context, to);
  // A NaN y stays NaN through this addition, which leaves it for effect_position to replace.
  point.y += std::isnan(height) ? lift : height;
  // The context owns the marker, so the returned pointer is good only until a later call assigns
  // another placement.
  context.placement = std::make_unique<single_marker_t>(mark_t::at_place(point));
  return context.placement.get();
}

math::Vector3 point_position(grid::grid_f position, float t) {
  math::Vector3 point = grid::to_world_f(position, nan);
  // A bare position has no body to measure, so the ratio counts in two level heights: 0.5 raises
  // the point by one level.
  if (!std::isnan(t) && t != 0) point.y += t * two_levels;
  return point;
}

void scatter_mark(const mark_t& mark) {
  const float angle = RandFloat() * math::two_pi;
  const float radius = scatter_radius_cells * grid::cell_size;
  const body_t body = mark_body(mark);
  // This is drawn even if foot and head coincide, so that each mark takes two random numbers, the
  // angle first, and the draws for later marks do not shift.
  const float u = RandFloat() * 0.5f + 0.25f;
  const math::Vector3 base = body.foot == body.head ? body.foot : body.foot + (body.head - body.foot) * u;
  mark.pos = {base.x + std::cos(angle) * radius, base.y, base.z + std::sin(angle) * radius};
}

void set_mark_lerp(const mark_t& mark, float t) { mark.pos = body_lerp(mark_body(mark), t); }

math::Vector3 effect_position(const effect_context_t& context, const mark_t& mark) {
  const unit::puppet_t* puppet = context.user_unit().puppet;
  const math::Vector3 user = puppet ? puppet->position() : unset_vector;
  const math::Vector3 p = mark.pos;
  if (context.side_offset == 0 && context.forward_offset == 0) {
    return {p.x, std::isnan(p.y) ? user.y : p.y, p.z};
  }
  const float towards = std::atan2(p.z - user.z, p.x - user.x);
  const float distance = std::sqrt((p.x - user.x) * (p.x - user.x) + (p.z - user.z) * (p.z - user.z));
  const float side = context.side_offset * grid::cell_size;
  const float forward = context.forward_offset * grid::cell_size + distance;
  // Side and forward form a right triangle seen from the acting unit. With side 0 the arc tangent
  // is a quarter turn and cancels out, leaving the line to the mark. With side 1 and forward 3
  // cells it is about 71.6°, so the line turns by -18.4° and the reach becomes √10, about 3.16
  // cells.
  const float turn = towards + std::atan2(forward, side) - math::half_pi;
  const float reach = std::sqrt(side * side + forward * forward);
  const float x = user.x + std::cos(turn) * reach;
  const float z = user.z + std::sin(turn) * reach;
  const float y = std::isnan(p.y) ? user.y : grid::ground_at(x, z, 0).y + p.y;
  return {x, y, z};
}

}  // namespace velmo::battle

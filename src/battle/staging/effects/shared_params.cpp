/*
 * Reads the parameters that effect handlers have in common and resolves them against the acting
 * unit and the marks. Scale and direction take two stages: read_scale and read_dir parse the value
 * once per step and settle what the acting unit alone decides, then mark_scale and mark_dir finish
 * the rest for each mark. A NaN result passes between the stages as the sign that the mark is
 * still needed. Origin, colour and angle are complete after one call.
 */
#include "battle/staging/effects/shared_params.h"

#include <cmath>
#include <vector>

#include "battle/grid/grid.h"
#include "battle/rules/battle_math.h"
#include "battle/staging/cell_points.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "field/puppet/puppet3d.h"
#include "platform/math/angle.h"
#include "platform/math/bounds.h"
#include "vlib/random/shared_random.h"

namespace velmo::battle {
namespace {

constexpr int32_t player_colour = 8;
constexpr int32_t enemy_colour = 7;
constexpr int32_t own_side_colour = 9;
constexpr int32_t other_side_colour = 10;
constexpr float default_from_ratio = 0.5f;

namespace mode {
constexpr int32_t fixed = 0;
constexpr int32_t by_user = 1;
constexpr int32_t by_mark_unit = 2;
}  // namespace mode

const unit::unit_t& user_of(const effect_context_t& context) { return context.user_unit(); }

float half_length(const body_t& body) { return 0.5f * math::length(body.head - body.foot); }

/// A number alone gives the value, [mode, value] both. The value of a scale in a mode other than 0 is 1 by default.
mode_param_t read_mode_value(const effect_context_t& context, std::string_view key, float fallback, bool is_scale) {
  // The result keeps a pointer to the context for the per-mark stage, so the context must outlive
  // it.
  mode_param_t read{.value = fallback, .context = &context};
  const deserialize_acp::value_t& value = param_value(context, key);
  if (value.is_array()) {
    const auto elements = value.elements();
    read.mode = elements.empty() ? 0 : elements[0].to_int_or(0);
    // In the other modes the scale multiplies a body size, so the handler's fallback, meant as a
    // plain size, would not fit: [1] gives 1, but [0] gives the fallback.
    const float value_default = is_scale && read.mode != 0 ? 1.0f : fallback;
    read.value = elements.size() > 1 ? param_to_float(elements[1], value_default) : value_default;
  } else if (value.is_scalar()) {
    read.value = param_to_float(value, fallback);
  }
  return read;
}

/// One point of every mark of the targets.
template <class Pick>
std::vector<math::Vector3> target_points(const effect_context_t& context, Pick pick) {
  std::vector<math::Vector3> points;
  // The callback appends as many points as it needs: foot and head for a scale, only the foot for
  // a direction.
  context.targets->for_each([&](const mark_t& mark) { pick(points, mark_body(mark)); });
  return points;
}

}  // namespace

int32_t read_to_no(const effect_context_t& context) { return param_int(context, "to_no", 0); }

int32_t read_color(const effect_context_t& context) {
  const int32_t color = param_int(context, "color", 0);
  // Any side but the player's counts as the enemy: for such a unit 9 gives 7 and 10 gives 8. Other
  // colours pass through unchanged.
  const bool player = user_of(context).side == unit::side::player;
  if (color == own_side_colour) return player ? player_colour : enemy_colour;
  if (color == other_side_colour) return player ? enemy_colour : player_colour;
  return color;
}

effect_origin_t read_from(const effect_context_t& context) {
  effect_origin_t from;
  float t = default_from_ratio;
  const deserialize_acp::value_t& value = param_value(context, "from");
  if (value.is_array()) {
    const auto elements = value.elements();
    // [2] alone moves the start two cells ahead and keeps the ratio at 0.5.
    if (!elements.empty()) from.lead = param_to_float(elements[0], 0);
    if (elements.size() > 1) t = param_to_float(elements[1], default_from_ratio);
  } else if (!value.empty()) {
    t = param_to_float(value, default_from_ratio);
  }
  const unit::unit_t& user = user_of(context);
  const system_t* system = user.system;
  // The fixed position overrides the ratio, but the lead read above still stands.
  if ((user.flags & unit::flag::immobile_object) && system && system->fixed_position_set) {
    const auto& fixed = system->fixed_position;
    from.origin = cell_to_world(fixed.x, fixed.y, fixed.height, fixed.height);
  } else {
    from.origin = body_point(mark_body(*context.user), t);
  }
  return from;
}

math::Vector3 from_position(const effect_context_t& context) {
  auto [origin, lead] = read_from(context);
  const int32_t facing = user_of(context).facing;
  // The range check guards the table lookup; a facing outside 0 to 3 leaves the origin where it
  // is.
  if (lead != 0 && facing >= 0 && facing < 4) {
    const grid::grid_i step = grid::neighbour_steps[facing];
    origin.x += static_cast<float>(step.x) * grid::cell_size * lead;
    // Grid y runs against world z, hence the minus: a step with y -1 and a lead of 2 adds two
    // cells to z.
    origin.z -= static_cast<float>(step.y) * grid::cell_size * lead;
  }
  return origin;
}

scale_param_t read_scale(const effect_context_t& context, float fallback) {
  scale_param_t scale{read_mode_value(context, "scale", fallback, true)};
  // Modes 0 and 1 give the same scale for every mark and are settled here. In mode 1, a value of
  // 1.5 and a body 1.6 long give 1.5 × 0.8 = 1.2.
  if (scale.mode == mode::fixed) {
    scale.result = scale.value;
  } else if (scale.mode == mode::by_user) {
    scale.result = scale.value * half_length(mark_body(*context.user));
  }
  return scale;
}

float mark_scale(const scale_param_t& scale, const mark_t& mark) {
  if (!std::isnan(scale.result)) return scale.result;
  if (mark.unit) return scale.value * half_length(mark_body(mark));
  // A place has no body of its own, so the group of targets sets the size, with feet and heads
  // both inside the sphere. Without targets the plain value is used.
  const auto points = target_points(*scale.context, [](std::vector<math::Vector3>& points, const body_t& body) {
    points.push_back(body.foot);
    points.push_back(body.head);
  });
  if (points.empty()) return scale.value;
  return scale.value * math::bounding_sphere(points).radius;
}

// Each facing turns a quarter back from the one before: 0 gives π/2, 1 gives 0, 2 gives -π/2 and 3
// gives -π. The result is not wrapped.
float facing_angle(int32_t facing) { return math::half_pi - static_cast<float>(facing) * math::half_pi; }

dir_param_t read_dir(const effect_context_t& context, float fallback) {
  dir_param_t dir{read_mode_value(context, "dir", fallback, false)};
  // Only mode 1 can be settled here. Unlike in a scale, mode 0 depends on the mark, because it
  // points from the acting unit towards it.
  if (dir.mode == mode::by_user) dir.result = facing_angle(user_of(context).facing) + dir.value;
  return dir;
}

float mark_dir(const dir_param_t& dir, const mark_t& mark) {
  if (!std::isnan(dir.result)) return dir.result;
  const effect_context_t& context = *dir.context;
  const unit::unit_t& user = user_of(context);
  if (dir.mode == mode::fixed) {
    const math::Vector3 from = mark_body(*context.user).foot;
    if (mark.unit) {
      const math::Vector3 to = mark_body(mark).foot;
      return std::atan2(to.x - from.x, to.z - from.z) + dir.value;
    }
    const auto feet = target_points(
        context, [](std::vector<math::Vector3>& points, const body_t& body) { points.push_back(body.foot); });
    // With no targets there is no centre to aim at, and the acting unit's facing at the end
    // applies.
    if (!feet.empty()) {
      const math::Vector3 centre = math::bounding_sphere(feet).center;
      return std::atan2(centre.x - from.x, centre.z - from.z) + dir.value;
    }
  } else if (dir.mode == mode::by_mark_unit) {
    return facing_angle(mark.unit ? mark.unit->facing : user.facing) + dir.value;
  }
  return facing_angle(user.facing) + dir.value;
}

namespace {

/// A turn and the angles of the missing one's draw, in one unit.
struct angle_unit_t {
  float half_turn;
  float spread;       ///< 10°
  float half_spread;  ///< 5°
  float middle;       ///< 60°
};

// Both rows must hold the same angles, or read_angle and read_angle_degrees would draw and mirror
// differently. The parameter itself is not converted, but taken in the unit of the row.
constexpr angle_unit_t radians{math::pi, 0.17453292f, 0.08726646f, 1.0471976f};
constexpr angle_unit_t degrees{180.0f, 10.0f, 5.0f, 60.0f};

float read_angle_in(const effect_context_t& context, float fallback, const angle_unit_t& unit) {
  float angle = param_float(context, "angle", fallback);
  // A NaN fallback therefore makes the random angle the default of a handler. In degrees, a draw
  // of 0.2 gives 2 - 5 + 60 = 57.
  if (std::isnan(angle)) {
    shared_random().next();  // One step is passed over before the draw.
    angle = RandFloat() * unit.spread - unit.half_spread + unit.middle;
  }
  const unit::puppet_t* puppet = user_of(context).puppet;
  if (puppet && puppet->model() && puppet->model()->mirrored()) {
    // Shifting by half a turn before the wrap keeps the negated angle within one turn: 60 becomes
    // 240 and then -60, while -180 becomes 0 and then 180.
    angle = unit.half_turn - static_cast<float>(wrap_fmod(angle + unit.half_turn, 2 * unit.half_turn));
  }
  return angle;
}

}  // namespace

float read_angle(const effect_context_t& context, float fallback) { return read_angle_in(context, fallback, radians); }

float read_angle_degrees(const effect_context_t& context, float fallback) {
  return read_angle_in(context, fallback, degrees);
}

}  // namespace velmo::battle

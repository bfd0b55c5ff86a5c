// The timed figure moves of an action: a step aside at the hit, a dash to cover a cell, and the pose.

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/grid/grid.h"
#include "battle/staging/motion/container.h"
#include "battle/staging/motion/figure.h"
#include "battle/staging/motion/pose.h"
#include "battle/staging/recipes.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "field/puppet/puppet3d.h"
#include "platform/math/angle.h"
#include "platform/math/convert.h"
#include "vlib/node/fader.h"

namespace velmo::battle::motion {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr math::Vector3 no_point{nan, nan, nan};

/// A step aside goes this far, and starts this long before the first hit.
constexpr float astute_distance = 0.45f * grid::cell_size;
constexpr double astute_lead = 0.025;
/// A cover dash ends this far short of the cell, and starts this long before the first hit.
constexpr float cover_distance = 0.2f * grid::cell_size;
constexpr double cover_lead = 0.1;
/// The moves back start this long before the motion's end, and no sooner than this after the moves there.
constexpr double return_lead = 0.1;
constexpr double return_gap = 0.1;
/// One after-image of a dash for each so many world units.
constexpr float dash_spacing = 0.8f * grid::cell_size;
constexpr double dash_curve = 0.75;
constexpr double flash_alpha = 0.6;
constexpr double flash_seconds = 0.5;
/// The pose shows at once: its motion is advanced by this much when it starts.
constexpr double pose_advance = 1.0;

/// Whom the two callbacks of one move act on.
struct move_data_t {
  std::weak_ptr<core::core_t> system;
  std::weak_ptr<unit::unit_t> unit;
};

std::shared_ptr<move_data_t> data_for(const unit::unit_t& unit) {
  return std::make_shared<move_data_t>(move_data_t{unit.system->weak_from_this(), unit.weak_from_this()});
}

/// A fade of the figure's alpha from `alpha` to 0, which the battle keeps until it is over.
void flash(core::core_t& system, puppet::puppet3d_t& figure, double alpha, double seconds) {
  std::shared_ptr<double> value = figure.add_alpha(alpha);
  auto fader = std::make_shared<core::fader_t<double>>(seconds, alpha, 0.0, [value](double v) { *value = v; });
  system.advancers.add(fader);
  system.suicidables.adopt(fader);
}

double latest_return(const puppet::timing_t& timing, double there) {
  const double last_hit = timing.hits.empty() ? timing.launch : timing.hits.back();
  return std::max({timing.end - return_lead, last_hit, there + return_gap});
}

double first_hit(const puppet::timing_t& timing) { return timing.hits.empty() ? timing.launch : timing.hits.front(); }

math::Vector3 heading_offset(float heading, float distance) { return transform_by_pose(heading, 0, distance); }

bool has_nan(math::Vector3 p) { return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z); }

void place(const move_data_t& data, math::Vector3 at) {
  const std::shared_ptr<unit::unit_t> unit = data.unit.lock();
  if (!unit) return;
  const auto figure = figure_of(*unit);
  if (!figure) return;
  if (const std::shared_ptr<core::core_t> system = data.system.lock()) {
    flash(*system, *figure, flash_alpha, flash_seconds);
  }
  figure->set_position(at);
  unit->sync_cell();
}

void dash(const move_data_t& data, math::Vector3 to, float yaw) {
  const std::shared_ptr<unit::unit_t> unit = data.unit.lock();
  if (!unit) return;
  const auto figure = figure_of(*unit);
  if (!figure || has_nan(to)) return;
  const math::Vector3 from = figure->position();
  const float trail = 3 * math::half_pi - std::atan2(from.x - to.x, from.z - to.z);
  const int32_t steps = std::max(1, math::round_to_even(math::length(from - to) / dash_spacing));
  for (int32_t i = 1; i <= steps; ++i) {
    const std::shared_ptr<core::core_t> system = data.system.lock();
    const auto image = figure_of(*unit);
    if (!system || !image) continue;
    const auto v = static_cast<float>(std::pow(static_cast<double>(i) / steps, dash_curve));
    image->set_position(from == to ? to : to + (from - to) * v);
    image->set_yaw(trail);
    const float alpha = 0.8f - 0.4f * v;
    flash(*system, *image, alpha, alpha / 2);
  }
  figure->set_position(to);
  figure->set_yaw(yaw);
  unit->sync_cell();
}

}  // namespace

container_t::pointer_t container_t::push(const pointer_t& after, astute_t, const puppet::timing_t& timing,
                                         float heading) {
  if (!after) return nullptr;
  const auto data = data_for(*unit);
  const auto figure = figure_of(*unit);
  const math::Vector3 home = figure ? figure->position() : no_point;
  const double there = std::max(first_hit(timing) - astute_lead, 0.0);
  const math::Vector3 aside = home + heading_offset(heading, astute_distance);
  push_callback(push_wait_time(after, there), [data, aside] { place(*data, aside); });
  return push_callback(push_wait_time(after, latest_return(timing, there)), [data, home] { place(*data, home); });
}

container_t::pointer_t container_t::push(const pointer_t& after, cover_t, const puppet::timing_t& timing, float heading,
                                         grid::grid_i cell, bool back) {
  if (!after) return nullptr;
  const auto data = data_for(*unit);
  const auto figure = figure_of(*unit);
  const math::Vector3 home = figure ? figure->position() : no_point;
  const float home_yaw = figure ? figure->yaw() : nan;
  const double there = std::max(first_hit(timing) - cover_lead, 0.0);
  const math::Vector3 beside = grid::to_world(cell, nan) - heading_offset(heading, cover_distance);
  const float yaw = 3 * math::half_pi - heading;
  pointer_t tail = push_callback(push_wait_time(after, there), [data, beside, yaw] { dash(*data, beside, yaw); });
  if (!back) return tail;
  return push_callback(push_wait_time(after, latest_return(timing, there)),
                       [data, home, home_yaw] { dash(*data, home, home_yaw); });
}

node_pointer_t push_photogene(container_t& motions, const node_pointer_t& after) {
  if (!after) return nullptr;
  return push_callback(after, [unit = motions.unit->weak_from_this()] {
    const std::shared_ptr<unit::unit_t> user = unit.lock();
    if (!user) return;
    const auto figure = figure_of(*user);
    if (!figure) return;
    if (figure->play_motion("PHOTOGENE")) {
      figure->advance({.dt = pose_advance, .advance_dt = pose_advance, .running = true});
    }
    flash(*user->system, *figure, flash_alpha, flash_seconds);
  });
}

}  // namespace velmo::battle::motion

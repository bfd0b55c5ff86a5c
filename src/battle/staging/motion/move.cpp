/*
 * Moves a unit's figure one path step at a time, by walking, jumping over a ledge, or running down
 * a slope and falling. move_t owns the clock: begin sets duration and yaw and calls prepare, and
 * each running update asks scale_time for the new elapsed time and lets place put the figure
 * there. Jumps and falls slow that clock while in the air. Time left over at the end of a step
 * goes through the global move_carry into the next begin, so the steps of a path have to run one
 * after another.
 */
#include "battle/staging/motion/move.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "battle/grid/grid.h"
#include "battle/staging/motion/figure.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "field/puppet/puppet3d.h"

namespace velmo::battle::motion {
namespace {

constexpr float no_height = std::numeric_limits<float>::quiet_NaN();
constexpr double cells_per_second = 5;
/// Share of a jump spent in the air, and where it lands between the start and the destination.
constexpr float jump_airborne_share = 0.75f;
/// Where the heights on both sides of a border are sampled, in cells from the centre.
constexpr float border_sample = 0.495f;
constexpr float jump_clearance = 0.1f * grid::cell_size;
/// A fall starts where the ground drops by more than this many quarter levels in one frame.
constexpr double fall_threshold = -0.2;
/// A fall that ends on the destination drops at least this far.
constexpr float landing_drop = 0.9f * grid::level_height;
/// How far along a fall its arc ends, by the drop: from 0.4 for one level up to 0.95.
constexpr float fall_reach_min = 0.4f;
constexpr float fall_reach_max = 0.95f;
constexpr float fall_reach_gain = fall_reach_max - fall_reach_min;
constexpr float fall_lands_reach = 0.9f;

constexpr int32_t water = grid::terrain::water;

/// Solves the rows (a, b, c | y) for a, b and c by Gauss-Jordan elimination with partial pivoting.
std::optional<std::array<double, 3>> solve3(std::array<std::array<double, 4>, 3> m) {
  for (size_t column = 0; column < 3; ++column) {
    size_t pivot = column;
    for (size_t row = column + 1; row < 3; ++row) {
      if (std::fabs(m[row][column]) > std::fabs(m[pivot][column])) pivot = row;
    }
    // The largest remaining entry is the pivot; if even that is 0, the rows do not fix a unique
    // solution.
    if (m[pivot][column] == 0) return std::nullopt;
    std::swap(m[pivot], m[column]);
    const double lead = m[column][column];
    for (double& value : m[column]) value /= lead;
    for (size_t row = 0; row < 3; ++row) {
      if (row == column) continue;
      const double factor = m[row][column];
      for (size_t k = 0; k < 4; ++k) m[row][k] -= factor * m[column][k];
    }
  }
  return std::array<double, 3>{m[0][3], m[1][3], m[2][3]};
}

/// Heights on both sides of the border between two neighbouring cells, just inside each.
void add_border_heights(grid::grid_i from, grid::grid_i to, float& highest) {
  const auto side = [](int32_t a, int32_t b) { return a == b ? 0.0f : (b > a ? border_sample : -border_sample); };
  // For a step from (2, 3) to (3, 3) the samples are (2.495, 3) and (2.505, 3), one on each side
  // of the border.
  const float ox = side(from.x, to.x);
  const float oy = side(from.y, to.y);
  const grid::grid_f near_from{static_cast<float>(from.x) + ox, static_cast<float>(from.y) + oy};
  const grid::grid_f near_to{static_cast<float>(to.x) - ox, static_cast<float>(to.y) - oy};
  for (const grid::grid_f p : {near_from, near_to}) {
    const float h = grid::height_at(p, no_height);
    // std::max would keep a NaN first argument, so the first real height replaces it outright.
    if (!std::isnan(h)) highest = std::isnan(highest) ? h : std::max(highest, h);
  }
}

}  // namespace

move_t::move_t(unit::unit_t& user, grid::grid_i destination, bool last)
    : awhile_unit_t(user), destination_(cell_units_of(destination)), last_(last) {}

bool move_t::begin(unit::unit_t& user, const pointer_t&) {
  const auto figure = figure_of(user);
  if (!figure) return false;
  const math::Vector3 from = figure->position();
  const float dx = grid::column_to_world_x(destination_.x) - from.x;
  const float dz = grid::row_to_world_z(destination_.y) - from.z;
  elapsed_ = 0;
  // A neighbouring cell is one cell_size away, which gives 0.2 seconds.
  duration_ =
      std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz) / grid::cell_size / cells_per_second;
  figure->set_yaw(std::atan2(dz, dx));
  prepare(user, *figure);
  // prepare has to come first, because scale_time and place use what it sets up, such as the
  // jump's stretch and arc.
  if (move_carry > 0) {
    elapsed_ = scale_time(move_carry);
    // Elapsed time is held just below the duration, so this step still counts as running and ends
    // in an update.
    if (!(elapsed_ < duration_)) elapsed_ = std::nextafter(duration_, -std::numeric_limits<double>::infinity());
    move_carry = 0;
    place(user, *figure, 0, true);
  }
  return true;
}

void move_t::update(unit::unit_t& user, const core::step_input_t& step) {
  if (!step.running) return;
  if (const auto figure = figure_of(user)) {
    const double previous = elapsed_;
    elapsed_ = scale_time(step.advance_dt);
    const bool running = duration_ > elapsed_;
    place(user, *figure, previous, running);
    if (running) return;
    // With a duration of 0.2 and 0.21 elapsed, 0.01 seconds go to the next step; the last step
    // clears the carry.
    move_carry = last_ ? 0 : elapsed_ - duration_;
  }
  if (last_) user.sync_cell();
  release_anime();
  suicide();
}

grid::grid_f move_t::approach_destination(const puppet::puppet3d_t& figure, double previous, bool running) const {
  return approach(to_cell_units(figure.position()), destination_,
                  approach_share(previous, elapsed_, duration_, running));
}

void move_t::play(unit::unit_t& user, const char* name) {
  const auto figure = figure_of(user);
  anime_ = figure ? figure->push_passive(name, false) : nullptr;
}

void move_t::release_anime() {
  if (anime_ && system) system->deferred.push_back(std::move(anime_));
  anime_.reset();
}

void walk_t::prepare(unit::unit_t& user, puppet::puppet3d_t&) { play(user, "RUN"); }

void walk_t::place(unit::unit_t&, puppet::puppet3d_t& figure, double previous, bool running) {
  const grid::grid_f p = approach_destination(figure, previous, running);
  figure.set_position(to_world_point(p, grid::height_at(p, no_height)));
}

double jump_t::scale_time(double seconds) { return elapsed_ + (airborne_ ? seconds / stretch_ : seconds); }

void jump_t::prepare(unit::unit_t& user, puppet::puppet3d_t& figure) {
  play(user, "JUMP0");
  airborne_ = true;
  const math::Vector3 start = figure.position();
  const grid::grid_f here = to_cell_units(start);
  const grid::grid_i start_cell = grid::round_to_cell(here);
  const grid::grid_f landing{here.x + (destination_.x - here.x) * jump_airborne_share,
                             here.y + (destination_.y - here.y) * jump_airborne_share};
  const grid::grid_i landing_cell = grid::round_to_cell(landing);
  const float landing_height = grid::height_at(landing, no_height);

  float highest = no_height;
  for (const float h : {start.y, landing_height}) {
    if (!std::isnan(h)) highest = std::isnan(highest) ? h : std::max(highest, h);
  }
  if (landing_cell != start_cell) add_border_heights(start_cell, landing_cell, highest);
  const float apex = highest + jump_clearance;

  // The parabola through the start, the apex halfway and the landing, in a parameter shifted off zero.
  float shift = 0;
  while (shift == 0.0f || shift + 0.5f == 0.0f) ++shift;
  // The loop ends with a shift of 1, so the three points sit at 1, 1.5 and 1.75; place has to add
  // the same arc_shift_.
  const auto row = [&](float s, float y) {
    const double t = s + shift;
    return std::array<double, 4>{t * t, t, 1, y};
  };
  const auto arc = solve3({row(0, start.y), row(0.5f, apex), row(jump_airborne_share, landing_height)});
  arc_shift_ = shift;
  if (arc) {
    arc_a_ = static_cast<float>((*arc)[0]);
    arc_b_ = static_cast<float>((*arc)[1]);
    arc_c_ = static_cast<float>((*arc)[2]);
  }
  const double climb = std::fabs(quarter_level(grid::height_at(here, no_height)) - quarter_level(landing_height));
  // One full level is 4 quarter levels, and 4 to the power 1/6 is about 1.26. A flat jump gives 0,
  // which the lower bound lifts to 1; a NaN climb also yields 1, because std::max keeps its first
  // argument when the comparison fails.
  stretch_ = std::max(1.0, std::pow(climb, 1.0 / 6));
  if (grid::terrain_at(start_cell) == water) play_sound("sc021", 0.75f);
}

void jump_t::place(unit::unit_t& user, puppet::puppet3d_t& figure, double previous, bool running) {
  // Read before the figure moves, so the splash is judged by the cell under its previous position.
  const grid::grid_i under = grid::round_to_cell(to_cell_units(figure.position()));
  const grid::grid_f p = approach_destination(figure, previous, running);
  float height = grid::height_at(p, no_height);
  if (running) {
    const double f = elapsed_ / duration_;
    if (f < jump_airborne_share) {
      const double s = f + arc_shift_;
      height = static_cast<float>(arc_a_ * s * s + arc_b_ * s + arc_c_);
    } else if (airborne_) {
      // The first running frame at or past three quarters lands the jump. Clearing the flag makes
      // this happen once and returns scale_time to full speed, while the height stays that of the
      // ground.
      airborne_ = false;
      // play overwrites anime_, so the old animation is handed over first.
      release_anime();
      play(user, "RUN");
      const bool splash = grid::terrain_at(under) == water;
      play_sound(splash ? "sc031" : "sc030", splash ? 0.75f : 0.5f);
    }
  }
  figure.set_position(to_world_point(p, height));
}

drop_t::data_t::data_t(math::Vector3 start, math::Vector3 destination, bool land_on_destination) {
  const float drop = std::fabs(destination.y - start.y);
  if (land_on_destination && drop >= landing_drop) {
    lands = true;
    apex = destination;
  } else {
    // A drop of 1 level ends the arc 40% of the way, 1.5 levels 67.5%, and 2 levels or more 95%.
    const float reach =
        std::clamp((drop / grid::level_height - 1) * fall_reach_gain + fall_reach_min, fall_reach_min, fall_reach_max);
    lands = land_on_destination && reach > fall_lands_reach;
    apex = lands ? destination : start + (destination - start) * reach;
  }
  run = std::hypot(apex.x - start.x, apex.z - start.z);
  rise = apex.y - start.y;
  slow = std::max(1.0, std::pow(static_cast<double>(drop) / grid::level_height * 4, 1.0 / 6));
}

drop_t::drop_t(unit::unit_t& user, grid::grid_i destination, bool last)
    : move_t(user, destination, last), land_at_end_(last) {}

double drop_t::scale_time(double seconds) { return elapsed_ + (fall_ ? seconds / fall_->slow : seconds); }

void drop_t::prepare(unit::unit_t& user, puppet::puppet3d_t&) {
  play(user, "RUN");
  fall_.reset();
}

void drop_t::place(unit::unit_t& user, puppet::puppet3d_t& figure, double previous, bool running) {
  const float height_before = figure.position().y;
  const grid::grid_f p = approach_destination(figure, previous, running);
  math::Vector3 point = to_world_point(p, grid::height_at(p, no_height));
  if (!running) {
    figure.set_position(point);
    if (land_at_end_ && figure.player_state() != puppet::puppet_t::player_state_t::motion) figure.play_motion("JUMP1");
    return;
  }
  // A loss of 0.06 levels in one frame is -0.24 quarter levels and starts a fall. The figure has
  // not been moved yet, so the arc begins at its previous position, before the ground dropped
  // away.
  if (!fall_ && (point.y - height_before) / grid::level_height * 4 < fall_threshold) start_fall(user, figure);
  if (fall_) point.y = fall_height(user, point);
  figure.set_position(point);
}

void drop_t::start_fall(unit::unit_t& user, const puppet::puppet3d_t& figure) {
  release_anime();
  play(user, "JUMP0");
  const grid::grid_i destination = grid::round_to_cell(destination_);
  fall_ = std::make_shared<data_t>(figure.position(), grid::to_world_f(destination_, no_height), land_at_end_);
  // From here on the flag tells whether this fall ends on the destination; if not, fall_height
  // switches back to RUN and the end of the step plays no JUMP1.
  land_at_end_ = fall_->lands;
  play_sound(grid::terrain_at(destination) == water ? "sc031" : "sc030", 0.75f);
}

float drop_t::fall_height(unit::unit_t& user, math::Vector3 point) {
  data_t& fall = *fall_;
  const float d = std::hypot(point.x - fall.apex.x, point.z - fall.apex.z);
  float g = 1 - d / fall.run;
  // The distance to the apex shrinks and then grows again, so a falling g means the apex is
  // behind. Mirroring then carries the arc on downwards: 0.9 after 0.95 becomes 1.1.
  if (fall.progress > g) fall.passed = true;
  if (fall.passed) g = 2 - g;
  fall.progress = g;
  // The arc starts flat and steepens: at g = 0.5 a quarter of the rise is done, at g = 1 all of
  // it.
  const float arc = fall.rise == 0 ? fall.apex.y : fall.apex.y - fall.rise * (1 - g * g);
  if (point.y < arc) return arc;
  if (!land_at_end_) {
    release_anime();
    play(user, "RUN");
  }
  // The reference fall points into the object released here, so it must not be used afterwards. A
  // later drop in the same step can start a new fall.
  fall_.reset();
  return point.y;
}

}  // namespace velmo::battle::motion

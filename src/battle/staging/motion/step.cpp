/*
 * Moves figures out of their place for a while and brings them back: a unit's own step along its
 * facing, or the hit targets' pull towards the user. Both work out a goal and a home in cell units
 * plus height, then hand them to a pair of movers that the battle steps and owns. The first mover
 * starts at once and the second waits for the hold to pass. A mover removes itself when its time
 * is up or its figure is gone.
 */
#include "battle/staging/motion/step.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/grid/grid.h"
#include "battle/staging/definitions/motion_records.h"
#include "battle/staging/motion/figure.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "field/puppet/puppet3d.h"

namespace velmo::battle::motion {
namespace {

constexpr float no_height = std::numeric_limits<float>::quiet_NaN();
/// A step farther than this lands on the ground of the cell it reaches, a shorter one stays at its own cell's height.
constexpr float step_reach = 0.601f;

/// Both movers of one step or push: there at once, back when the hold is over.
void start_movers(system_t& system, const std::weak_ptr<unit::puppet_t>& figure, math::Vector3 goal, math::Vector3 home,
                  double hold, double forward_time, double back_time) {
  // The way there is cut to the hold, so that it doesn't run on into the way back: a hold of 0.2
  // with a forward time of 0.5 gives 0.2.
  const auto there = std::make_shared<steper_t>(figure, goal, std::min(hold, forward_time));
  const auto back = std::make_shared<delay_t<steper_t>>(hold, figure, home, back_time);
  // The second pointer is converted to its base because the list needs a single element type.
  for (const std::shared_ptr<steper_t>& mover : {there, std::shared_ptr<steper_t>(back)}) {
    system.advancers.add(mover);
    system.suicidables.adopt(mover);
  }
}

/// A world point as a position in cell units with its height.
math::Vector3 cell_target(math::Vector3 world) {
  // The world has its height in y, while a target has it in z, after the two cell coordinates.
  const grid::grid_f p = to_cell_units(world);
  return {p.x, p.y, world.y};
}

}  // namespace

// Reckoned from the unit's cell, not from where its figure stands, so a figure that is already
// displaced still returns to its own cell.
math::Vector3 home_of(const unit::unit_t& unit) {
  const grid::grid_f p = cell_units_of(unit.cell);
  return {p.x, p.y, grid::height_at(p, no_height) + unit.hover_height};
}

animetime_t::animetime_t(const motioninf::play_context& context)
    : start(context.time), end(context.timing ? context.timing->end : std::numeric_limits<double>::quiet_NaN()) {}

double animetime_t::hold_time(double time) const {
  // From a start of 1 to an end of 4, NaN holds for the whole 3 seconds, and a time of 2 holds for
  // 2.
  if (std::isnan(time)) return end - start;
  return time >= 0 ? time : end - start - time;
}

void steper_t::advance(const core::step_input_t& step) {
  if (step.running) move(step.advance_dt);
}

void steper_t::move(double seconds) {
  if (const std::shared_ptr<unit::puppet_t> puppet = figure_.lock()) {
    if (const auto figure = puppet->model()) {
      const double previous = elapsed_;
      elapsed_ += seconds;
      const bool running = duration_ > elapsed_;
      // The share is worked out from the times before and after this step, because the figure
      // moves on from where it stands now and no starting point is stored.
      const double share = approach_share(previous, elapsed_, duration_, running);
      const math::Vector3 now = figure->position();
      const grid::grid_f p = approach(to_cell_units(now), {target_.x, target_.y}, share);
      figure->set_position(to_world_point(p, approach(now.y, target_.z, share)));
      if (running) return;
    }
  }
  // Reached on the last step, and also when the puppet or its model is gone.
  suicide();
}

void delay_t<steper_t>::advance(const core::step_input_t& step) {
  if (!step.running) return;
  delay_ -= step.advance_dt;
  // With 0.05 left, a step of 0.1 leaves -0.05 and moves at once. Later steps take it further
  // down, so they go straight on to move.
  if (delay_ > 0) return;
  move(step.advance_dt);
}

step_t::step_t(const motioninf::step_t& record, const motioninf::play_context& context)
    : flash_unit_t(*context.user), animetime_t(context), record_(record) {}

void step_t::act(unit::unit_t& user, const pointer_t&) {
  if (!user.puppet || !system) return;
  const int32_t facing = user.facing;
  // The facing is an index into neighbour_steps below, so a value out of range must stop here.
  if (facing < grid::facing::north || facing > grid::facing::west) return;
  const double hold = hold_time(record_.time);
  const grid::grid_i offset = grid::neighbour_steps[facing];
  const grid::grid_f from = cell_units_of(user.cell);
  const grid::grid_f to{from.x + static_cast<float>(offset.x) * record_.distance,
                        from.y + static_cast<float>(offset.y) * record_.distance};
  const float own_ground = grid::height_at(from, no_height);
  // A distance of 0.6 keeps the height of the unit's own cell, and a distance of 1 takes that of
  // the cell reached. The sign doesn't matter.
  float ground = std::fabs(record_.distance) > step_reach ? grid::height_at(to, no_height) : own_ground;
  // Where the goal has no ground height, NaN would otherwise end up in the figure's position.
  if (std::isnan(ground)) ground = own_ground;
  start_movers(*system, user.puppet_holder, {to.x, to.y, ground + user.hover_height}, home_of(user), hold,
               record_.forward_time, record_.back_time);
}

jump2_t::jump2_t(const motioninf::jump_t& record, const motioninf::play_context& context)
    : flash_unit_t(*context.user), animetime_t(context), record_(record) {
  if (!context.targets.hit) return;
  for (const auto& target : *context.targets.hit) {
    // Targets already gone are dropped here; those that go later are caught by the lock in act.
    if (!target.expired()) targets_.push_back(target);
  }
}

void jump2_t::act(unit::unit_t& user, const pointer_t&) {
  if (targets_.empty() || !system) return;
  const double hold = hold_time(record_.time);
  const auto user_figure = figure_of(user);
  // Taken once before the loop, so that all targets share one pole. Without a figure, the user's
  // cell and hover height stand in.
  const math::Vector3 pole =
      user_figure ? user_figure->position() : cell_to_world_raised(user.cell, user.hover_height, no_height);
  for (const auto& weak : targets_) {
    const std::shared_ptr<unit::unit_t> target = weak.lock();
    if (!target || !target->puppet) continue;
    const auto figure = figure_of(*target);
    if (!figure) continue;
    const math::Vector3 from = figure->position();
    // The ratio is the part of the way to the pole: at 0.25, a target 4 away moves by 1. A
    // negative ratio pushes it away.
    const math::Vector3 goal = from + (pole - from) * record_.ratio;
    start_movers(*system, target->puppet_holder, cell_target(goal), home_of(*target), hold, record_.forward_time,
                 record_.back_time);
  }
}

}  // namespace velmo::battle::motion

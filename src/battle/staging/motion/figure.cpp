/*
 * Converts between world points, cells and cell units, and blends figure positions frame by frame.
 * A move first gets its share of the remaining way from approach_share, then passes it to
 * approach. Grid origin and base height are read from the shared grid state at each call.
 */
#include "battle/staging/motion/figure.h"

#include <cmath>
#include <limits>

#include "battle/grid/grid.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "device/sound/cache/playback.h"
#include "field/puppet/puppet3d.h"
#include "platform/math/angle.h"

namespace velmo::battle::motion {

std::shared_ptr<puppet::puppet3d_t> figure_of(const unit::puppet_t& puppet) { return puppet.model(); }

std::shared_ptr<puppet::puppet3d_t> figure_of(const unit::unit_t& unit) {
  return unit.puppet ? figure_of(*unit.puppet) : nullptr;
}

grid::grid_f to_cell_units(math::Vector3 world) {
  const grid::grid_state_t& g = grid::grid_state();
  // Rows grow towards smaller z, hence the minus; the 0.5 puts whole values on cell centres, so x
  // = origin_x + 1.5 cells gives 1.
  return {(world.x - g.origin_x) / grid::cell_size - 0.5f, -((world.z - g.origin_z) / grid::cell_size) - 0.5f};
}

math::Vector3 to_world_point(grid::grid_f p, float height) {
  return {grid::column_to_world_x(p.x), height, grid::row_to_world_z(p.y)};
}

grid::grid_f cell_units_of(grid::grid_i c) {
  const auto unit = [](int32_t v) {
    return v == grid::grid_i::unset ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(v);
  };
  return {unit(c.x), unit(c.y)};
}

// Facing 0 gives half pi, 1 gives 0 and 2 gives minus half pi.
float yaw_of_facing(int32_t facing) { return math::half_pi - static_cast<float>(facing) * math::half_pi; }

double approach_share(double previous, double elapsed, double duration, bool running) {
  if (!running) return 1;
  const double reached = std::min(elapsed, duration);
  const double from = std::min(previous, reached);
  // With previous 0.05, elapsed 0.1 and duration 0.2 the share is 0.05 / 0.15, a third of what is
  // left, not of the whole.
  return (reached - from) / (duration - from);
}

float approach(float current, float target, double share) {
  if (current == target) return current;
  return static_cast<float>(current + (target - current) * share);
}

grid::grid_f approach(grid::grid_f current, grid::grid_f target, double share) {
  return {approach(current.x, target.x, share), approach(current.y, target.y, share)};
}

double quarter_level(float height) {
  return std::nearbyint((static_cast<double>(height) - grid::grid_state().base_height) / grid::level_height * 4);
}

void play_sound(const char* name, float volume) { sound::play(name, volume, 0); }

}  // namespace velmo::battle::motion

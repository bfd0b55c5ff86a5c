#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/grid/grid.h"
#include "battle/grid/test_grid.h"
#include "battle/staging/motion/container.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "field/puppet/puppet3d.h"

/// A battle over a small grid of exact heights, in quarter levels: a step of one level up at column 4 of row 1, water
/// in row 2 and no ground at the end of row 3. Units stand where the tests place them; time runs only when they step.
class MotionScene : public BattleScene {
 protected:
  using unit_ptr = std::shared_ptr<velmo::battle::unit::unit_t>;

  MotionScene() {
    Create(false);
    LayTestGrid({"000000", "000044", "000000", "0000.."}, {"GGGGGG", "GGGGGG", "GGWWGG", "GGGG.."});
    battle->process()->updates = true;
  }

  unit_ptr PlaceUnit(velmo::grid::grid_i cell, int32_t facing = velmo::grid::facing::east, int32_t race = 10) {
    unit_ptr unit = Place(velmo::battle::unit::side::player, race, cell, 0, facing);
    Step(0.01);  // The first step after a pause passes no time.
    return unit;
  }

  static velmo::battle::motion::container_t& MotionsOf(const unit_ptr& unit) { return *unit->motions(); }
  static velmo::puppet::puppet3d_t& FigureOf(const unit_ptr& unit) { return *unit->puppet->model(); }
  /// The figure's position in cell units, with its height.
  static math::Vector3 CellPosition(const unit_ptr& unit) { return unit->puppet->grid_position(); }

  void Step(double seconds) { battle->step(seconds); }
  /// Steps of `dt` until the node has ended; the time that took.
  double RunUntilGone(const std::weak_ptr<void>& node, double dt = 0.001, double limit = 10) {
    double elapsed = 0;
    while (!node.expired() && elapsed < limit) {
      Step(dt);
      elapsed += dt;
    }
    return elapsed;
  }
  void RunFor(double seconds, double dt = 0.01) {
    for (double t = 0; t < seconds - dt / 2; t += dt) Step(dt);
  }
};

#pragma once

#include <memory>

#include "battle/staging/motion/node.h"
#include "gamedata/grid/cell.h"

namespace velmo::battle::motion {

/// Turns the figure to a facing at once; the unit takes its cell and facing from the figure.
class turn_t final : public flash_unit_t {
 public:
  turn_t(unit::unit_t& user, int32_t direction) : flash_unit_t(user), direction_(direction) {}

  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  int32_t direction_;
};

/// Puts the figure on a cell at once, at the unit's hover height, and turns it unless the direction is -1.
class repos_t final : public flash_unit_t {
 public:
  repos_t(unit::unit_t& user, grid::grid_i cell, int32_t direction)
      : flash_unit_t(user), cell_(cell), direction_(direction) {}
  repos_t(const std::shared_ptr<unit::unit_t>& user, grid::grid_i cell, int32_t direction);

  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  grid::grid_i cell_;
  int32_t direction_;
};

}  // namespace velmo::battle::motion

#pragma once

#include <memory>

#include "battle/territory/territory.h"
#include "platform/math/vector.h"

namespace velmo::battle::territory {

/// A flower on a cell: the block of nine cells around it concerns the player's units standing there.
class flower_t : public rect_territory_t {
 public:
  static constexpr int32_t bloom_fixture = 301;
  static constexpr int32_t glow_fixture = 103;

  flower_t(const std::shared_ptr<flower_t>& self, system_t& system, grid::grid_i cell);

  bool accepts(const unit::unit_t& unit) override;

  const math::Vector3 position;

 private:
  std::shared_ptr<void> bloom_;
  std::shared_ptr<void> glow_;
};

/// An item lying on a cell, for the player's units to pick up. Off the grid it has no cell in the cache.
class treasure_t : public territory_t {
 public:
  static constexpr int32_t chest_fixture = 203;

  treasure_t(const std::shared_ptr<treasure_t>& self, system_t& system, grid::grid_i cell, int32_t item);

  bool contains(grid::grid_i c) override { return c == cell; }
  bool any_cell(const cell_visitor_t& visit) override;
  bool accepts(const unit::unit_t& unit) override;

  const int32_t item;
  const grid::grid_i cell;
  const math::Vector3 position;

 private:
  std::shared_ptr<void> chest_;
};

/// The colour of a treasure's glint: one of seven, chosen afresh from the shared generator at each call.
uint32_t treasure_colour();

}  // namespace velmo::battle::territory

#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <tuple>

#include "platform/math/convert.h"

namespace velmo::grid {

/// A cell of a battle map, or the offset from one to another. It starts as "no cell".
struct grid_i {
  static constexpr int32_t unset = std::numeric_limits<int32_t>::min();

  int32_t x = unset;
  int32_t y = unset;

  constexpr bool is_set() const { return x != unset && y != unset; }

  /// Wraps, so that a step from no cell leads far outside any map.
  constexpr grid_i operator+(grid_i offset) const {
    return {static_cast<int32_t>(int64_t{x} + offset.x), static_cast<int32_t>(int64_t{y} + offset.y)};
  }

  bool operator==(const grid_i&) const = default;

  /// Row by row.
  constexpr std::strong_ordering operator<=>(const grid_i& other) const {
    return std::tie(y, x) <=> std::tie(other.y, other.x);
  }
};

/// A position in cell units, whose whole values are the centres of cells: a cell covers from its centre less a half up
/// to, but without, its centre plus a half. NaN is "no position".
struct grid_f {
  float x = std::numeric_limits<float>::quiet_NaN();
  float y = std::numeric_limits<float>::quiet_NaN();

  bool operator==(const grid_f&) const = default;
};

/// The cell coordinate that holds a fractional one: floor(v + 0.5). NaN, and what lies beyond 32 bits, is unset.
inline int32_t round_to_cell(float v) { return math::floor_to_int(static_cast<double>(v) + 0.5); }

/// The cell that holds the position.
inline grid_i round_to_cell(grid_f p) { return {round_to_cell(p.x), round_to_cell(p.y)}; }

/// North looks towards smaller y.
namespace facing {
constexpr int32_t north = 0;
constexpr int32_t east = 1;
constexpr int32_t south = 2;
constexpr int32_t west = 3;
constexpr int32_t any = 4;
}  // namespace facing

/// One step for each facing.
constexpr grid_i neighbour_steps[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

}  // namespace velmo::grid

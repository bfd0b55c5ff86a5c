#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <tuple>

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

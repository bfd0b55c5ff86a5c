#pragma once

#include <cstdint>
#include <limits>

/// The numbers that describe a unit, in the camp and in battle alike.
namespace velmo {

/// How tables name one of those numbers.
enum class stat_t : int32_t {
  none,
  hp,
  mp,
  physical,
  magical,
  ground_and_water,
  jump,
  ground,
  water,
  jump_too,  ///< The same as `jump`.
};

struct vital_t {
  float hp = 0;
  float mp = 0;

  bool operator==(const vital_t&) const = default;
};

/// The vitals of a unit of the player's data and of a battle's picture of its unit. The player's data and the script
/// methods of a unit call the two `vital` and `limit`, as these slots are named; the battle's rules call the same pair
/// current and maximum.
class has_vital_t {
 public:
  virtual ~has_vital_t() = default;

  /// What is left, and what there is at most.
  virtual vital_t vital() const = 0;
  virtual vital_t limit() const = 0;
};

struct stat_block_t {
  float hp = 0;
  float mp = 0;
  float physical = 0;
  float magical = 0;

  vital_t vital() const { return {hp, mp}; }

  // Component by component.
  stat_block_t operator+(const stat_block_t& other) const {
    return {hp + other.hp, mp + other.mp, physical + other.physical, magical + other.magical};
  }
  stat_block_t operator*(const stat_block_t& other) const {
    return {hp * other.hp, mp * other.mp, physical * other.physical, magical * other.magical};
  }
  stat_block_t operator*(float factor) const { return *this * stat_block_t{factor, factor, factor, factor}; }

  bool operator==(const stat_block_t&) const = default;
};

/// A unit's own values, what its equipment adds, and the two together.
struct status_set_t {
  stat_block_t base;
  stat_block_t equip;
  stat_block_t total;
};

inline void clear_status_set(status_set_t& blocks) { blocks = {}; }

struct move_power_t {
  static constexpr int32_t flying_jump = std::numeric_limits<int32_t>::max();

  int32_t ground = 0;  ///< In cells.
  int32_t water = 0;
  int32_t jump = 0;  ///< Menus show half of it.

  bool flies() const { return jump == flying_jump; }
  bool operator==(const move_power_t&) const = default;
};

}  // namespace velmo

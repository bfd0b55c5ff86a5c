#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace velmo {

/// A record of "btUnit": how a race looks and what it can do, from one level on. An id of 0 is an empty place.
struct bt_unit_t {
  struct skill_entry_t {
    int32_t skill_id;
    float weight;  ///< How likely the automatic opponent is to pick it.
    int32_t min_level;
  };

  int32_t race_id;
  int32_t level_key;
  int32_t reserved_8;
  int32_t image_no;  ///< Of the figure "unit\ch%03d". Positive: a sprite. Negative: an articulated model.
  float image_scale;
  float body_height;  ///< At the scale 1, as is the width.
  float body_width;
  float height_offset;  ///< How far the figure hovers above its cell.
  std::array<int32_t, 2> reserved_32;
  std::array<int32_t, 2> specials;  ///< Inborn abilities.
  std::array<skill_entry_t, 8> skills;
  int32_t item_1;  ///< What an enemy may carry.
  int32_t item_2;
};
static_assert(sizeof(bt_unit_t) == 152);

// These give null for an unknown race.

/// The race's first record.
const bt_unit_t* find_unit_info(int32_t race_id);

/// The record that applies at the level, or else the first.
const bt_unit_t* find_unit_info_at(int32_t race_id, int32_t level);

/// The same, but every negative level gives the first.
const bt_unit_t* find_unit_info_by_level(int32_t race_id, int32_t level);

std::span<const bt_unit_t> load_bt_unit();
void unload_bt_unit();

}  // namespace velmo

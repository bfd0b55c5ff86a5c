#pragma once

#include <cstdint>

namespace velmo {

/// The top byte of an id tells what it names.
enum class id_class_t : uint8_t {
  race = 0x00,
  skill = 0x01,
  ability = 0x02,
  skill_item = 0x03,  ///< A skill that is carried as an item.
  equipment = 0x05,   ///< An enemy that may carry one of these always does.
  goods = 0x06,
  unit = 0x10,
  condition = 0x11,
};

constexpr int id_number_bits = 24;

constexpr id_class_t class_of(int32_t id) {
  return static_cast<id_class_t>(static_cast<uint32_t>(id) >> id_number_bits);
}
constexpr int32_t number_of(int32_t id) { return id & ((1 << id_number_bits) - 1); }

constexpr int32_t make_id(id_class_t id_class, int32_t number) {
  return static_cast<int32_t>(id_class) << id_number_bits | number_of(number);
}

// The sides of a battle.
constexpr int32_t no_side = 0;
constexpr int32_t player_side = 1;
constexpr int32_t enemy_side = 2;

// Elements are 1 to 5.
constexpr int32_t no_element = 0;
constexpr int32_t own_element = -1;  ///< Stands for the element of whichever unit is concerned.

}  // namespace velmo

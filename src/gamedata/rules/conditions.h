#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace velmo {

namespace condition_flag {
constexpr uint32_t grouped = 0x1;  ///< Is counted among the members of its groups.
constexpr uint32_t beneficial = 0x2;
constexpr uint32_t harmful = 0x4;
constexpr uint32_t disabling = 0x8;         ///< Its landing is marked on whoever received it.
constexpr uint32_t replaces_itself = 0x10;  ///< A second one takes the place of the first.
constexpr uint32_t planned_early = 0x80;    ///< The effect that adds it has the kind code 1, not 5.
}  // namespace condition_flag

/// Ids that stand for all conditions with one flag.
namespace condition_group {
constexpr int32_t disabling = 0x11FFFFFC;
constexpr int32_t beneficial = 0x11FFFFFD;
constexpr int32_t harmful = 0x11FFFFFE;
constexpr int32_t all = 0x11FFFFFF;
}  // namespace condition_group

/// A record of "btCondition". What the condition does is in "btPassive".
struct condition_record_t {
  struct turns_t {
    int32_t min;
    int32_t max;
  };

  int32_t id;

  // For a unit of the player's side, of the enemy's, and of the third group.
  std::array<turns_t, 3> turns;
  std::array<float, 3> chance;  ///< Of landing, unless the effect gives its own.

  int32_t replaces;  ///< A condition that ends when this one is added, or 0.
  std::array<int32_t, 2> reserved_44;
  uint32_t flags;

  bool has(uint32_t any_of_flags) const { return flags & any_of_flags; }
};
static_assert(sizeof(condition_record_t) == 56);

/// Null for an unknown id.
const condition_record_t* find_condition(int32_t id);

/// Whether a condition with these flags is one of a `condition_group`. False for any other id.
bool condition_in_group(int32_t group_id, uint32_t flags);

/// How many conditions an id stands for: a group's members, 1 for a plain id, and none for 0.
int32_t count_condition_group(int32_t id);

/// The kind of voice with which a unit receives the condition, or 0 when it says nothing.
int32_t special_id_class(int32_t condition_id);

std::span<const condition_record_t> get_condition_table();
void unload_condition_table();

}  // namespace velmo

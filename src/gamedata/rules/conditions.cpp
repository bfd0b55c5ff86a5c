/*
 * Answers questions about conditions from the "btCondition" records and their flags. Group ids are
 * matched against flags, while plain ids are looked up or sorted by their class and number.
 */
#include "gamedata/rules/conditions.h"

#include <algorithm>

#include "gamedata/tables/ids.h"
#include "gamedata/tables/record_table.h"

namespace velmo {
namespace {

record_table_t<condition_record_t, &condition_record_t::id> conditions("btCondition");

/// By the number of a standard condition.
constexpr std::array<int32_t, 16> voice_kinds = {0, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 0, 30, 30, 30, 30};

}  // namespace

const condition_record_t* find_condition(int32_t id) { return conditions.find(id); }

bool condition_in_group(int32_t group_id, uint32_t flags) {
  switch (group_id) {
    case condition_group::disabling: return flags & condition_flag::disabling;
    case condition_group::beneficial: return flags & condition_flag::beneficial;
    case condition_group::harmful: return flags & condition_flag::harmful;
    default: return group_id == condition_group::all;
  }
}

int32_t count_condition_group(int32_t id) {
  // The four group ids are consecutive, so one range test tells them from plain ids.
  if (id < condition_group::disabling || id > condition_group::all) return id != 0 ? 1 : 0;
  return static_cast<int32_t>(std::ranges::count_if(get_condition_table(), [id](const condition_record_t& record) {
    // A record without `grouped` is left out even if its other flags fit, and even for the group
    // `all`.
    return record.has(condition_flag::grouped) && condition_in_group(id, record.flags);
  }));
}

int32_t special_id_class(int32_t condition_id) {
  if (class_of(condition_id) != id_class_t::condition) return 0;
  // The disabling group speaks as condition number 1, which gives voice 21. Numbers from 16 on lie
  // past the table and give 0.
  const int32_t number = condition_id == condition_group::disabling ? 1 : number_of(condition_id);
  return number < std::ssize(voice_kinds) ? voice_kinds[number] : 0;
}

std::span<const condition_record_t> get_condition_table() { return conditions.records(); }

void unload_condition_table() { conditions.reset(); }

}  // namespace velmo

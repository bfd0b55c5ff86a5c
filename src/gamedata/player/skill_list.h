#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/passive/passiveinf.h"
#include "gamedata/rules/skills.h"
#include "gamedata/tables/units.h"

namespace velmo {

struct weighted_skill_t {
  const skill_record_t* record;  ///< Never null.
  float weight;                  ///< How likely the automatic opponent is to pick it.
};

using skill_list_t = std::vector<weighted_skill_t>;

/// The skills of a unit record (which may be null) at a level, followed by those that the passives grant.
/// If any passive reserves a skill, the list holds nothing but the reserved ones.
skill_list_t collect_unit_skills(const bt_unit_t* unit_record, int32_t level,
                                 std::span<const passiveinf::passive_ptr> passives);

}  // namespace velmo

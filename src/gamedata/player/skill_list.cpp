/*
 * Builds a unit's weighted skill list from its record and its passives. Reserved ids are gathered
 * first and, if there are any, decide the whole list; otherwise the record's own skills lead and
 * the granted ones are merged in behind them. Both paths end in the same merge, which drops ids
 * without a skill record.
 */
#include "gamedata/player/skill_list.h"

#include <algorithm>
#include <utility>

#include "gamedata/passive/bonuses.h"
#include "gamedata/passive/kinds.h"

namespace velmo {
namespace {

constexpr float reserved_weight = 1;
constexpr float granted_weight = 0.2f;

std::vector<int32_t> reserved_skills(std::span<const passiveinf::passive_ptr> passives) {
  std::vector<int32_t> ids;
  for (const auto& passive : passives) {
    if (const auto* reserve = passive->as<passiveinf::reserve_t>()) ids.push_back(reserve->skill);
  }
  return ids;
}

skill_list_t own_skills(const bt_unit_t& unit_record, int32_t level) {
  skill_list_t skills;
  for (const auto& [id, weight, min_level] : unit_record.skills) {
    if (id == 0 || min_level > level) continue;
    if (const skill_record_t* record = find_skill(id)) skills.push_back({record, weight});
  }
  return skills;
}

/// Appends those that the list lacks, in the order of the file.
skill_list_t joined(skill_list_t skills, const std::vector<int32_t>& ids, float weight) {
  // A count rather than an iterator, because push_back may reallocate. Only what follows it is
  // sorted, so the skills passed in keep their places.
  const auto known = std::ssize(skills);
  for (const int32_t id : ids) {
    const skill_record_t* record = find_skill(id);
    // The search covers entries just appended too, so an id granted twice enters once, and a skill
    // already listed keeps its own weight.
    if (record && std::ranges::count(skills, record, &weighted_skill_t::record) == 0)
      skills.push_back({record, weight});
  }
  std::ranges::sort(skills.begin() + known, skills.end(), {}, [](const auto& skill) { return skill.record->index; });
  return skills;
}

}  // namespace

skill_list_t collect_unit_skills(const bt_unit_t* unit_record, int32_t level,
                                 std::span<const passiveinf::passive_ptr> passives) {
  if (const auto reserved = reserved_skills(passives); !reserved.empty()) return joined({}, reserved, reserved_weight);
  skill_list_t own = unit_record ? own_skills(*unit_record, level) : skill_list_t();
  return joined(std::move(own), passiveinf::skills_of(passives), granted_weight);
}

}  // namespace velmo

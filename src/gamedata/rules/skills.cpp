/*
 * Looks up skills and works out the cost of one use, either as a plain amount or as a share of the
 * user's hp or mp.
 */
#include "gamedata/rules/skills.h"

#include <algorithm>
#include <cmath>

#include "gamedata/tables/record_table.h"
#include "platform/math/convert.h"

namespace velmo {
namespace {

record_table_t<skill_record_t, &skill_record_t::id, &skill_record_t::index> skills("btSkill");

bool costs_a_share(const skill_record_t& skill) {
  // One flag of each pair must be set; otherwise the cost is a plain amount.
  return skill.has(skill_flag::cost_of_current | skill_flag::cost_of_maximum) &&
         skill.has(skill_flag::cost_of_hp | skill_flag::cost_of_mp);
}

double share_of_vital(const skill_record_t& skill, const has_vital_t& user) {
  constexpr double percent = 0.01;
  // Current wins if both flags are set, and mp wins over hp below. A cost of 5 with 250 mp is
  // 12.5, floored to 12.
  const vital_t vital = skill.has(skill_flag::cost_of_current) ? user.vital() : user.limit();
  const double whole = skill.has(skill_flag::cost_of_mp) ? vital.mp : vital.hp;
  return std::floor(whole * skill.cost * percent);
}

}  // namespace

const skill_record_t* find_skill(int32_t id) { return skills.find(id); }

int32_t compute_rate_amount(const skill_record_t& skill, const has_vital_t* user) {
  if (skill.cost < std::numeric_limits<float>::epsilon()) return 0;
  const double amount = user && costs_a_share(skill) ? share_of_vital(skill, *user) : std::nearbyint(skill.cost);
  // A share that floors to 0, such as 3% of 20, still costs 1.
  return std::max(1, math::saturate(amount));
}

std::span<const skill_record_t> get_skill_table() { return skills.records(); }

void unload_skill_table() { skills.reset(); }

}  // namespace velmo

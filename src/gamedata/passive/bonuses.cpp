#include "gamedata/passive/bonuses.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "gamedata/passive/kinds.h"
#include "gamedata/stats/saturating.h"
#include "platform/math/convert.h"

namespace velmo::passiveinf {
namespace {

template <class Record>
auto all_of_kind(std::span<const passive_ptr> records) {
  return records | std::views::filter([](const passive_ptr& record) { return record->as<Record>() != nullptr; }) |
         std::views::transform([](const passive_ptr& record) -> const Record& { return *record->as<Record>(); });
}

float stat_block_t::*member_for(stat_t stat) {
  switch (stat) {
    case stat_t::hp: return &stat_block_t::hp;
    case stat_t::mp: return &stat_block_t::mp;
    case stat_t::physical: return &stat_block_t::physical;
    case stat_t::magical: return &stat_block_t::magical;
    default: return nullptr;
  }
}

int32_t raised(int32_t bonus, const status_t& record) {
  return saturating_add(bonus, math::saturate(static_cast<float>(bonus) * record.scale + record.add + 0.5f));
}

}  // namespace

int32_t element_of(int32_t default_element, std::span<const passive_ptr> records) {
  std::map<int32_t, int> votes;
  for (const element_t& record : all_of_kind<element_t>(records)) {
    ++votes[record.element == own_element ? default_element : record.element];
  }
  if (votes.empty()) return default_element;
  const auto count_of = &decltype(votes)::value_type::second;
  const auto& [element, most] = *std::ranges::max_element(votes, {}, count_of);
  return std::ranges::count(votes, most, count_of) == 1 ? element : no_element;
}

std::vector<int32_t> skills_of(std::span<const passive_ptr> records) {
  std::vector<int32_t> skills;
  for (const skill_t& record : all_of_kind<skill_t>(records)) {
    if (record.skill != 0) skills.push_back(record.skill);
  }
  return skills;
}

stat_block_t status_bonus(const stat_block_t& base, std::span<const passive_ptr> records) {
  stat_block_t bonus;
  for (const status_t& record : all_of_kind<status_t>(records)) {
    if (const auto stat = member_for(record.status)) bonus.*stat += record.scale * base.*stat + record.add;
  }
  return bonus;
}

move_power_t move_power_bonus(const move_power_t& base, std::span<const passive_ptr> records) {
  using enum stat_t;
  move_power_t bonus;
  for (const status_t& record : all_of_kind<status_t>(records)) {
    const auto concerns = [&](stat_t a, stat_t b) { return record.status == a || record.status == b; };
    if (concerns(ground, ground_and_water) && base.ground > 0) bonus.ground = raised(bonus.ground, record);
    if (concerns(water, ground_and_water) && base.water > 0) bonus.water = raised(bonus.water, record);
    if (concerns(jump, jump_too) && !base.flies()) bonus.jump = raised(bonus.jump, record);
  }
  return bonus;
}

}  // namespace velmo::passiveinf

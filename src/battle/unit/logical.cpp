/*
 * Builds the rules' picture of a unit from the live unit and a view of its passive records. The
 * steps depend on each other: stats give the maxima that clamp the vitals, the vitals decide
 * whether the unit is alive, life limits the abilities, and the movement reads both abilities and
 * base move. Building also writes to the live unit: chance draws, the choice between moving and
 * acting, and the hover height are stored there, so that a rebuilt snapshot finds the same results
 * instead of drawing again.
 */
#include "battle/unit/logical.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "gamedata/passive/kinds.h"
#include "gamedata/player/skill_list.h"
#include "gamedata/tables/difficulties.h"
#include "gamedata/tables/ids.h"
#include "gamedata/text/text_table.h"
#include "script/variables/variables.h"

namespace velmo::battle::unit {
namespace {

constexpr float flyer_hover_height = 1.5f;
constexpr int32_t weakened_unit = 10;
constexpr int32_t weakened_from = 3;
constexpr float least_vital = 1.0f;

// The index order is hp, mp, physical, magical; the loops over four stats and the status passives
// rely on it.
float& stat_at(stat_block_t& block, int index) {
  float* const fields[] = {&block.hp, &block.mp, &block.physical, &block.magical};
  return *fields[index];
}

// The cast is harmless because the other overload only forms pointers, and the value leaves here
// as a copy.
float stat_at(const stat_block_t& block, int index) { return stat_at(const_cast<stat_block_t&>(block), index); }

// The third group wins when both flags are set.
const stat_block_t& difficulty_factors(uint32_t flags) {
  const bt_difficulty_t& difficulty = current_difficulty_info();
  if (flags & flag::difficulty_third_group) return difficulty.champion_factors;
  if (flags & flag::difficulty_second_group) return difficulty.elite_factors;
  return difficulty.ordinary_factors;
}

/// The records of one kind, found by halving the view, which is sorted by kind.
std::span<const passiveinf::passive_ptr> kind_range(const passive_view_t& view, passiveinf::kind_t kind) {
  const auto range =
      std::ranges::equal_range(view, kind, {}, [](const passiveinf::passive_ptr& record) { return record->kind; });
  return {range.begin(), range.end()};
}

// Relies on the view being sorted by kind, as the range is found by binary search. Pointers stay
// valid while the view keeps its records.
template <class Record>
std::vector<const Record*> records_of(const passive_view_t& view) {
  std::vector<const Record*> records;
  for (const passiveinf::passive_ptr& record : kind_range(view, Record::own_kind)) {
    if (const Record* typed = record->as<Record>()) records.push_back(typed);
  }
  return records;
}

/// The largest value of each id, summed over the ids: records of one passive set do not stack, those of several do.
template <class Record, class Select>
int64_t sum_of_largest(const passive_view_t& view, Select&& selects) {
  // Amounts 2 and 1 under one id and 3 under another give 2 + 3 = 5. Records the selector refuses
  // do not take part in the comparison.
  std::map<int32_t, int32_t> largest;
  for (const Record* record : records_of<Record>(view)) {
    if (!selects(*record)) continue;
    const auto [entry, fresh] = largest.try_emplace(record->id, record->amount);
    if (!fresh) entry->second = std::max(entry->second, record->amount);
  }
  int64_t sum = 0;
  for (const auto& [id, amount] : largest) sum += amount;
  return sum;
}

// A range of 0 or less stays as it is, so a bonus cannot give movement to a unit that has none.
// The sum is formed in 64 bits and then clamped.
int32_t grow_positive(int32_t range, int64_t amount) {
  if (amount == 0 || range <= 0) return range;
  return static_cast<int32_t>(std::clamp<int64_t>(range + amount, INT32_MIN, INT32_MAX));
}

}  // namespace

logical_t::logical_t(std::weak_ptr<logical_t>, unit_t& unit, std::shared_ptr<const passive_view_t> view)
    : unit(unit.weak_from_this()),
      race_record(unit.race_record),
      appearance(unit.appearance),
      system(unit.system),
      units(unit.units),
      battle_id(unit.battle_id),
      unit_id(unit.unit_id),
      flags(unit.flags),
      side(unit.side),
      rules_side(unit.flags & flag::special ? side::special : unit.side),
      passives(std::move(view)),
      element(unit.race_record->element),
      name(get_bt_text(unit.unit_id)),
      base_level(unit.data->base_level()),
      level(unit.data->level()),
      shown_level(unit.data->level()),
      exp(unit.data->exp()),
      out(unit.out),
      fall_action_count(unit.fall_action_count),
      anger_gauge(unit.anger) {
  take_stats(unit);
  take_vitals(unit);
  // Needs the clamped vitals and must come before `take_abilities`, which reads `alive`. An hp of
  // 0.5 survives the clamp but is below 1, so the unit does not count as alive.
  alive = vitals.hp >= least_vital && out == out_state::in_battle;
  left = !alive;
  take_abilities(unit);
  take_base_move(unit);
  take_move();
}

void logical_t::take_stats(const unit_t& unit) {
  const bt_race_t& race = *race_record;
  // Levels above the first, as a signed 16-bit number.
  const auto k = static_cast<float>(static_cast<int16_t>(int64_t{level} + unit.level_bonus - 1));
  for (int i = 0; i < 4; ++i) {
    const float a = stat_at(race.status_base, i);
    const float g = stat_at(race.status_growth, i);
    const float c = stat_at(race.status_add, i);
    // With base 100, growth 0.1, addition 5 and k = 9, this is 5 + 100 + 90 = 195.
    stat_at(base_stats, i) = c + a + k * g * a;
  }
  // Scaled before the passives are applied, so their rates work on the scaled base while their
  // flat additions are not multiplied.
  if (flags & flag::special) base_stats = base_stats * difficulty_factors(flags);

  for (const passiveinf::status_t* record : records_of<passiveinf::status_t>(*passives)) {
    const auto s = static_cast<int32_t>(record->status);
    // Statuses 1 to 4 map to indices 0 to 3; others would index outside the four stats.
    if (s < 1 || s > 4) continue;
    stat_at(stat_additions, s - 1) += record->add;
    stat_at(stat_rates, s - 1) += record->scale;
  }
  for (int i = 0; i < 4; ++i) {
    const float base = stat_at(base_stats, i);
    // Rates are summed first and applied once to the base: two of 0.2 give 1.4 times the base, not
    // 1.44.
    stat_at(stats, i) = stat_at(stat_additions, i) + base + stat_at(stat_rates, i) * base;
  }
}

void logical_t::take_vitals(const unit_t& unit) {
  const auto clamp_vital = [](float value, float maximum) {
    // A vital of at least 1 is not pushed below 1 by a small maximum: hp 50 under a maximum of 0.4
    // becomes 1. A negative value rises to 0.
    const float floor = value >= least_vital ? least_vital : 0.0f;
    return std::max(floor, std::min(value, maximum));
  };
  vitals = {clamp_vital(unit.hp, stats.hp), clamp_vital(unit.mp, stats.mp)};
}

void logical_t::take_abilities(unit_t& unit) {
  abilities_t& a = abilities;
  a.active = alive && unit.stay.expired();
  // The `allowed` fields record what the unit's state and passives permit, whether or not its turn
  // is still open; the `can` fields at the end combine them with `active`.
  a.move_allowed = a.flagged_allowed = a.other_allowed = alive;
  if (alive) {
    if (flags & flag::immobile_object) a.move_allowed = false;
    if ((flags & flag::marker_no_third_ability) ||
        (unit_id == weakened_unit && GetVar("OrvessanWeak") >= weakened_from)) {
      a.other_allowed = false;
    }
  }

  const auto inabilities = records_of<passiveinf::inability_t>(*passives);
  // Once no inability is left the draws are forgotten, so a later one starts with a new bag.
  if (inabilities.empty()) unit.chance_bags.clear();
  for (const passiveinf::inability_t* record : inabilities) {
    // A chance of 1 or more applies without a draw. Below that, the result is popped when the id
    // is new and kept in `current`, so rebuilding the snapshot does not roll again, and records of
    // one id share the result.
    if (record->chance < 1.0) {
      auto [entry, fresh] =
          unit.chance_bags.try_emplace(record->id, chance_bag_t{false, shuffle_bag_t(record->chance)});
      if (fresh) entry->second.current = entry->second.bag.pop();
      if (!entry->second.current) continue;
    }
    if (record->no_move) a.move_allowed = false;
    if (record->no_flagged_skills) a.flagged_allowed = false;
    if (record->no_other_skills) a.other_allowed = false;
  }

  // Draws only while something is left to forbid. The choice stays on the unit: 1 takes away
  // moving, -1 takes away both sorts of skills, and 0 means not yet drawn.
  if ((a.move_allowed || a.flagged_allowed || a.other_allowed) &&
      !records_of<passiveinf::moveoraction_t>(*passives).empty()) {
    if (unit.move_or_act == 0) unit.move_or_act = unit.move_or_act_bag.pop() ? 1 : -1;
    if (unit.move_or_act == 1) a.move_allowed = false;
    if (unit.move_or_act == -1) a.flagged_allowed = a.other_allowed = false;
  }

  a.can_move = a.active && a.move_allowed;
  a.can_use_flagged = a.active && a.flagged_allowed;
  a.can_use_other = a.active && a.other_allowed;
}

void logical_t::take_base_move(unit_t& unit) {
  base_move = unit.data->move_power();
  if (records_of<passiveinf::flyer_t>(*passives).empty()) return;
  base_move.ground = base_move.water = std::max(base_move.ground, base_move.water);
  base_move.jump = move_power_t::flying_jump;
  // The height set below makes later builds return here, so taking off happens once.
  if (unit.hover_height > 0) return;
  // A flyer that stands on the ground takes off.
  unit.hover_height = flyer_hover_height;
  if (!unit.hover) {
    unit.hover = std::make_shared<unit_t::fluffy_t>(unit.puppet->model(), flyer_hover_height);
    unit.system->advancers.add(unit.hover);
  }
}

void logical_t::take_move() {
  const passive_view_t& view = *passives;
  // Set before the early return, so it holds even for a unit that may not move.
  move.pass_through = !records_of<passiveinf::all_friendly_t>(view).empty();
  if (!abilities.move_allowed) {
    move.ground = move.water = move.jump = 0;
    return;
  }
  int32_t a = base_move.ground, b = base_move.water, j = base_move.jump;
  const int64_t before_limits =
      sum_of_largest<passiveinf::move_up_t>(view, [](const passiveinf::move_up_t& r) { return !r.after_limit; });
  // Order matters: ordinary bonuses, then limits, then the bonuses that ignore limits. A ground
  // move of 4 with +2, a limit of 3 and a later +1 gives 6, then 3, then 4.
  a = grow_positive(a, before_limits);
  b = grow_positive(b, before_limits);
  for (const passiveinf::move_limit_t* limit : records_of<passiveinf::move_limit_t>(view)) {
    a = std::min(a, limit->limit);
    b = std::min(b, limit->limit);
  }
  const int64_t after_limits =
      sum_of_largest<passiveinf::move_up_t>(view, [](const passiveinf::move_up_t& r) { return r.after_limit; });
  a = grow_positive(a, after_limits);
  b = grow_positive(b, after_limits);
  // A jump of 0 gains nothing and a flying jump is left alone. For the rest, a penalty cannot
  // bring the jump below 1.
  if (j >= 1 && j < move_power_t::flying_jump) {
    const int64_t jump = sum_of_largest<passiveinf::jump_up_t>(view, [](const auto&) { return true; });
    if (jump != 0) j = static_cast<int32_t>(std::clamp<int64_t>(j + jump, 1, move_power_t::flying_jump));
  }
  // Negative amounts can bring a range below zero, which the rules must not see.
  a = std::max(a, 0);
  b = std::max(b, 0);
  if (!records_of<passiveinf::flyer_t>(view).empty()) {
    a = b = std::max(a, b);
    j = move_power_t::flying_jump;
  }
  move.ground = a;
  move.water = b;
  move.jump = j;
}

std::vector<skill_t> logical_t::command_list() const {
  std::vector<skill_t> list;
  // Holds the unit alive while the list is built.
  const std::shared_ptr<unit_t> owner = unit.lock();
  if (!owner) return list;
  for (const weighted_skill_t& entry : collect_unit_skills(appearance, base_level, *passives)) {
    const skill_record_t& record = *entry.record;
    skill_t skill;
    skill.skill = &record;
    skill.cost = compute_rate_amount(record, this);
    skill.chance = entry.weight;
    // Skills that are forbidden or too dear stay in the list, marked as not usable; the cost is
    // compared with the clamped mp.
    skill.usable = may_use(record) && static_cast<float>(skill.cost) <= vitals.mp;
    list.push_back(skill);
  }
  return list;
}

bool logical_t::may_use(const skill_record_t& record) const {
  return record.flags & skill_flag::basic ? abilities.can_use_flagged : abilities.can_use_other;
}

std::vector<const passiveinf::passiveinf_t*> logical_t::of_kind(passiveinf::kind_t kind) const {
  std::vector<const passiveinf::passiveinf_t*> records;
  // The raw pointers are owned by the view, so they must not outlive it.
  for (const passiveinf::passive_ptr& record : kind_range(*passives, kind)) records.push_back(record.get());
  return records;
}

std::vector<int32_t> logical_t::ability_ids() const {
  std::set<int32_t> ids;
  for (const passiveinf::passive_ptr& record : *passives) {
    if (class_of(record->id) == id_class_t::ability) ids.insert(record->id);
  }
  return {ids.begin(), ids.end()};
}

}  // namespace velmo::battle::unit

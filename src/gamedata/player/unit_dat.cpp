#include "gamedata/player/unit_dat.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "gamedata/config/config.h"
#include "gamedata/passive/bonuses.h"
#include "gamedata/passive/passive_table.h"
#include "gamedata/stats/saturating.h"
#include "gamedata/tables/experience.h"
#include "gamedata/tables/ids.h"

namespace velmo {
namespace {

int32_t kept_unit_id(const bt_race_t& record) {
  return record.is_main() && number_of(record.race_id) != 0 ? make_id(id_class_t::unit, record.race_id) : 0;
}

/// Items neither give a way of moving that the race lacks, nor take away one that it has.
move_power_t with_bonus(const move_power_t& base, const move_power_t& bonus) {
  const auto range = [](int32_t own, int32_t added) { return own > 0 ? std::max(1, saturating_add(own, added)) : 0; };
  return {range(base.ground, bonus.ground), range(base.water, bonus.water),
          base.flies() ? base.jump : std::max(0, saturating_add(base.jump, bonus.jump))};
}

}  // namespace

unit_dat_t::unit_dat_t(std::shared_ptr<user_dat_t> owner, const bt_race_t& race_record, keeping_t keeping,
                       int32_t level)
    : carriable_t(std::move(owner), {}),
      id_(keeping == keeping_t::kept ? kept_unit_id(race_record) : 0),
      race_record_(race_record),
      present_(race_record.is_present_by_default()) {
  set_level(level > 0 ? level : race_record.initial_level);
}

unit_dat_t::unit_dat_t(std::shared_ptr<user_dat_t> owner, const bt_race_t& race_record, const saved_unit_t& saved)
    : carriable_t(std::move(owner), saved.items),
      id_(kept_unit_id(race_record)),
      race_record_(race_record),
      present_(saved.present),
      fix_level_(std::max(0, saved.fix_level)) {
  const change_scope_t scope(*this);
  // The level comes last, so that it holds when the table of experience has changed since the save.
  set_exp(saved.exp);
  if (is_main()) set_level(saved.base_level);
}

int32_t unit_dat_t::next_level_exp() const {
  return base_level_ < get_level_cap() ? get_exp_for_level(base_level_ + 1) : 0;
}

int32_t unit_dat_t::remaining_exp() const {
  const int32_t next = next_level_exp();
  return next != 0 ? saturating_add(next, -int64_t{exp_}) : 0;
}

template <class Change>
bool unit_dat_t::change_level(Change change) {
  const change_scope_t scope(*this);
  const int32_t before = level();
  change();
  if (level() == before) return false;
  mark_changed();
  return true;
}

bool unit_dat_t::set_level(int32_t level) {
  return change_level([this, level = std::max(1, level)] {
    if (level > base_level_) exp_ = std::max(exp_, get_exp_for_level(level));
    if (level < base_level_) exp_ = std::min(exp_, std::max(1, get_exp_for_level(level + 1)) - 1);
    base_level_ = level;
  });
}

bool unit_dat_t::add_level(int32_t delta) { return is_main() && set_level(saturating_add(base_level_, delta)); }

bool unit_dat_t::set_fix_level_value(int32_t level) {
  return is_main() && change_level([&] { fix_level_ = std::max(0, level); });
}

bool unit_dat_t::set_exp(int32_t exp) {
  if (!is_main()) return false;
  return change_level([this, exp = std::max(0, exp)] {
    if (exp > exp_) gain_exp(exp);
    if (exp < exp_) lose_exp(exp);
  });
}

bool unit_dat_t::add_exp(int32_t delta) { return set_exp(saturating_add(exp_, delta)); }

void unit_dat_t::gain_exp(int32_t exp) {
  const int32_t cap = get_level_cap();
  if (base_level_ >= cap) return;
  while (base_level_ < cap && exp >= get_exp_for_level(base_level_ + 1)) ++base_level_;
  exp_ = base_level_ < cap ? exp : std::min(exp, get_exp_for_level(cap));
}

void unit_dat_t::lose_exp(int32_t exp) {
  exp_ = exp;
  // No level beyond the table can be kept, and there may be billions of them to count down.
  base_level_ = std::clamp(find_exp_info(base_level_).level, 1, base_level_);
  while (base_level_ > 1 && exp_ < get_exp_for_level(base_level_)) --base_level_;
}

int32_t unit_dat_t::capacity() const {
  if (is_main()) return get_config_int(config_id::main_unit_capacity, 0);
  if (race_record_.is_obscurity()) return get_config_int(config_id::obscure_unit_capacity, 0);
  return get_config_int(config_id::other_unit_capacity, 0);
}

passiveinf::passive_list_t unit_dat_t::kind_list(passiveinf::kind_t kind) const {
  const auto found = passives_.find(kind);
  return found != passives_.end() ? found->second : passiveinf::passive_list_t();
}

skill_list_t unit_dat_t::skills_at(int32_t level_key) const {
  const bt_unit_t* unit_record = find_unit_info_by_level(race(), level_key);
  // Reserve records decide the whole list; skill records add to it. A unit hands on its reserve records too, where
  // the unit's own rules would pass its skill records alone and leave the reserve to the battle's lists: the rules of
  // the passives say that a unit holding a reserve record has exactly those skills, and the carried items that grant
  // them are the unit's.
  passiveinf::passive_list_t deciding = kind_list(passiveinf::kind_t::reserve);
  std::ranges::copy(kind_list(passiveinf::kind_t::skill), std::back_inserter(deciding));
  return collect_unit_skills(unit_record, base_level_, deciding);
}

const skill_record_t* unit_dat_t::basic_skill() const {
  for (const weighted_skill_t& skill : skills()) {
    if (skill.record->has(skill_flag::basic)) return skill.record;
  }
  return nullptr;
}

std::vector<int32_t> unit_dat_t::specials() const {
  std::vector<int32_t> ids;
  if (const bt_unit_t* unit_record = find_unit_info_by_level(race(), race_record_.level_key)) {
    std::ranges::remove_copy(unit_record->specials, std::back_inserter(ids), 0);
  }
  return ids;
}

void unit_dat_t::on_change() {
  passives_.clear();
  for (const int32_t item : items()) {
    for (const auto& passive : passiveinf::find_passives(item)) passives_[passive->kind].push_back(passive);
  }
  const passiveinf::passive_list_t bonuses = kind_list(passiveinf::kind_t::status);
  status_.base = race_record_.status_at(level());
  status_.equip = passiveinf::status_bonus(status_.base, bonuses);
  status_.total = status_.base + status_.equip;
  equip_move_ = passiveinf::move_power_bonus(base_move(), bonuses);
  move_power_ = with_bonus(base_move(), equip_move_);
}

}  // namespace velmo

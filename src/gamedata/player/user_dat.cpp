/*
 * Holds the player's money, items and units, and the one shared instance of them all. A main race
 * has a kept unit, made on demand and found again through the recent units or the ordered list;
 * for other races temporary units are made, whose presence comes from a set of races. Since units
 * and owner hold each other, replacing the instance also releases the old one's units.
 */
#include "gamedata/player/user_dat.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "gamedata/stats/saturating.h"
#include "gamedata/tables/ids.h"

namespace velmo {
namespace {

/// Never destroyed: at exit, the tables that the data's end would reset may be gone before it.
std::shared_ptr<user_dat_t>& current_user_data() {
  static auto& current = *new std::shared_ptr<user_dat_t>;
  return current;
}

}  // namespace

int32_t user_dat_t::set_money(int32_t amount) { return money_ = std::clamp(amount, 0, max_money); }

int32_t user_dat_t::add_money(int32_t delta) {
  // Taken before set_money overwrites it. With 999,990 held, adding 20 stores 999,999 and answers
  // 9.
  const int64_t before = money_;
  return saturating_add(set_money(saturating_add(money_, delta)), -before);
}

int32_t user_dat_t::set_max_map_level(int32_t level) { return max_map_level_ = std::max(1, level); }

const item_count_t& user_dat_t::item_counts(int32_t id) const {
  // Static because a reference to it is returned and must outlive the call.
  static constexpr item_count_t none;
  const auto found = items_.find(id);
  return id != 0 && found != items_.end() ? found->second : none;
}

int32_t user_dat_t::add_items(int32_t id, int64_t delta) {
  // The id is tested first, since item_entry would list an item under 0.
  return id != 0 ? adjust_item_count(id, item_entry(id), delta) : 0;
}

int32_t user_dat_t::set_item_stock(int32_t id, int32_t count) {
  // Widened before subtracting, as the difference of two int32_t values may not fit in 32 bits.
  // With 5 in stock, a count of 2 adds -3. The answer is then read back from the entry, not
  // assumed to equal the count.
  add_items(id, int64_t{count} - item_counts(id).stock);
  return item_counts(id).stock;
}

int32_t user_dat_t::set_item_total(int32_t id, int32_t count) {
  add_items(id, int64_t{count} - item_counts(id).total);
  return item_counts(id).total;
}

bool user_dat_t::is_record_present(const bt_race_t& race_record) {
  if (!race_record.is_main()) return exists_.contains(race_record.race_id);
  // Asking makes no unit: until a main race has one, its record's default answers.
  const unit_dat_ptr unit = find_unit_by_race(race_record.race_id);
  return unit ? unit->is_present() : race_record.is_present_by_default();
}

bool user_dat_t::set_record_present(const bt_race_t& race_record, bool present) {
  // Leaving early here also means that a main race gets its unit only once its presence departs
  // from the default.
  if (is_record_present(race_record) == present) return present;
  if (race_record.is_main()) {
    const unit_dat_ptr unit = unit_of(race_record.race_id, &race_record);
    if (!unit) return false;
    unit->set_present(present);
  } else if (present) {
    exists_.insert(race_record.race_id);
  } else {
    exists_.erase(race_record.race_id);
  }
  return present;
}

std::vector<unit_dat_ptr> user_dat_t::all_units() const {
  std::vector<unit_dat_ptr> units;
  for (const auto& [file_index, entry] : unit_list_) {
    // The list holds weak pointers, so units that have died since the release are passed over.
    if (unit_dat_ptr unit = entry.lock()) units.push_back(std::move(unit));
  }
  return units;
}

std::vector<unit_dat_ptr> user_dat_t::exist_units() const {
  std::vector<unit_dat_ptr> units = all_units();
  std::erase_if(units, std::not_fn(&unit_dat_t::is_present));
  return units;
}

unit_dat_ptr user_dat_t::find_unit(int32_t id) { return find_unit_with(&unit_dat_t::id, id); }

unit_dat_ptr user_dat_t::find_unit_by_race(int32_t race) { return find_unit_with(&unit_dat_t::race, race); }

unit_dat_ptr user_dat_t::find_unit_with(int32_t (unit_dat_t::*key_of)() const, int32_t key) {
  // Units without an id answer 0, so a search for 0 would hit an arbitrary one of them.
  if (key == 0) return nullptr;
  const auto matches = [&](const unit_dat_t& unit) { return (unit.*key_of)() == key; };
  if (unit_dat_ptr recent = recent_units_.find(matches)) return recent;
  for (const unit_dat_ptr& unit : all_units()) {
    if (!matches(*unit)) continue;
    recent_units_.replace_front(unit);
    return unit;
  }
  return nullptr;
}

unit_dat_ptr user_dat_t::unit_of(int32_t race, const bt_race_t* race_record) {
  if (race == 0) return nullptr;
  if (unit_dat_ptr kept = find_unit_by_race(race)) return kept;
  if (!race_record) race_record = find_race_info(race, pc_level_key);
  if (!race_record || !race_record->is_main()) return nullptr;
  const auto unit = std::make_shared<unit_dat_t>(self(), *race_record, unit_dat_t::keeping_t::kept, 0);
  keep(unit);
  recent_units_.replace_front(unit);
  return unit;
}

unit_dat_ptr user_dat_t::const_unit(int32_t race, int32_t level) {
  const bt_race_t* race_record = race != 0 ? find_race_info(race, pc_level_key) : nullptr;
  if (!race_record) return nullptr;
  if (race_record->is_main()) return unit_of(race, race_record);
  // Settled before the search, so that a cached unit is matched by its real level. Once the
  // highest map level rises from 10 to 12, a request for level 0 no longer finds the unit of level
  // 10.
  if (level < 1) level = max_map_level_;
  const auto matches = [&](const unit_dat_t& unit) { return unit.race() == race && unit.base_level() == level; };
  if (unit_dat_ptr cached = temporary_units_.find(matches)) return cached;
  const unit_dat_ptr unit = make_temporary_unit(*race_record, level);
  // A unit holds its owner, so caching one after the release would tie the two together again.
  if (!released_) temporary_units_.replace_front(unit);
  return unit;
}

unit_dat_ptr user_dat_t::make_unit(int32_t race, int32_t level_selector, int32_t side, bool use_map_level,
                                   int32_t level) {
  if (race == 0) return nullptr;
  const bt_race_t* race_record = find_race_info(race, side == player_side ? pc_level_key : level_selector);
  if (!race_record) return nullptr;
  // With a highest map level of 12, level 0 becomes 12 if use_map_level is set; otherwise 0 goes
  // on to the unit's constructor, which takes the race's initial level.
  return make_temporary_unit(*race_record, level < 1 && use_map_level ? max_map_level_ : level);
}

unit_dat_ptr user_dat_t::make_temporary_unit(const bt_race_t& race_record, int32_t level) {
  const auto unit = std::make_shared<unit_dat_t>(self(), race_record, unit_dat_t::keeping_t::temporary, level);
  // Replaces the race's default, set by the constructor, with the party's actual state.
  unit->set_present(is_record_present(race_record));
  return unit;
}

void user_dat_t::keep(const unit_dat_ptr& unit) {
  // After the release only the weak entry below is made: the unit can still be found, but lives no
  // longer than its other holders.
  if (!released_) units_.push_back(unit);
  unit_list_.emplace(unit->race_record().file_index, unit);
}

void user_dat_t::release_units() {
  // The units dropped below may hold the last references to this object, which would then be
  // destroyed in the middle of this function.
  const auto alive_until_done = self();
  released_ = true;
  units_.clear();
  temporary_units_ = {};
}

std::shared_ptr<user_dat_t> get_user_data() {
  std::shared_ptr<user_dat_t>& current = current_user_data();
  if (!current) current = std::make_shared<user_dat_t>();
  return current;
}

std::shared_ptr<user_dat_t> find_user_data() { return current_user_data(); }

void reset_user_data(std::shared_ptr<user_dat_t> replacement) {
  // The exchange comes first, so code that runs while the old units are let go already sees the
  // replacement, or an empty slot that get_user_data fills on the next request.
  if (const auto old = std::exchange(current_user_data(), std::move(replacement))) old->release_units();
}

}  // namespace velmo

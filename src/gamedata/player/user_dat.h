#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "gamedata/player/item_count.h"
#include "gamedata/player/recent_pair.h"
#include "gamedata/player/unit_dat.h"
#include "gamedata/tables/owners.h"
#include "vlib/lua/full_userdata.h"
#include "vlib/packed/value.h"

namespace velmo {

/// Who fell in the last battle, by race. The battle fills it as it closes.
struct battle_record_t {
  std::set<int32_t> latest_dead;
  std::map<int32_t, int32_t> dead;  ///< With the race that defeated each.
};

/// What the player has between battles: money, items and the party.
///
///     const auto user = get_user_data();
///     user->add_items(herb, 3);
///     if (const unit_dat_ptr unit = user->unit_of(race)) unit->carry_item(herb);
class user_dat_t final : public static_user_t<common_static_tag>, public lua::full_userdata_t {
 public:
  static constexpr int32_t max_money = 999'999;

  int32_t money() const { return money_; }

  /// Answers what is stored.
  int32_t set_money(int32_t amount);

  /// Answers by how much the money really changed.
  int32_t add_money(int32_t delta);

  int32_t max_map_level() const { return max_map_level_; }
  int32_t set_max_map_level(int32_t level);

  /// By id. An item that was once owned stays listed.
  const std::map<int32_t, item_count_t>& items() const { return items_; }

  /// Zeros for an item that is not listed.
  const item_count_t& item_counts(int32_t id) const;

  /// The counts for changing. It lists the item.
  item_count_t& item_entry(int32_t id) { return items_[id]; }

  // These go by `adjust_item_count`. They answer the change, the new stock and the new total, and 0 for the id 0.
  int32_t add_items(int32_t id, int64_t delta);
  int32_t set_item_stock(int32_t id, int32_t count);
  int32_t set_item_total(int32_t id, int32_t count);

  /// Whether the race is with the party.
  bool is_record_present(const bt_race_t& race_record);
  bool set_record_present(const bt_race_t& race_record, bool present);

  /// The present races that are not main ones.
  const std::set<int32_t>& exists() const { return exists_; }

  // Every function for a unit answers null when there is none.

  /// The kept units in the order of "btRace".
  std::vector<unit_dat_ptr> all_units() const;
  std::vector<unit_dat_ptr> exist_units() const;
  unit_dat_ptr find_unit(int32_t id);
  unit_dat_ptr find_unit_by_race(int32_t race);

  /// The kept unit of a main race, which is made when it is first asked for.
  unit_dat_ptr unit_of(int32_t race, const bt_race_t* race_record = nullptr);

  /// A unit to look at: the kept one of a main race, and else one of that level or of the highest map level.
  unit_dat_ptr const_unit(int32_t race, int32_t level = 0);

  /// A unit that is not kept. `level_selector` picks the race's record, except on the player's side.
  /// A level below 1 means the highest map level or the race's initial level, as `use_map_level` says.
  unit_dat_ptr make_unit(int32_t race, int32_t level_selector, int32_t side, bool use_map_level, int32_t level);

  /// Units and their owner keep each other alive. Whoever is done with the data parts them with this.
  /// Units made afterwards belong only to whoever asked for them.
  void release_units();

  void register_methods(lua_State* state, int methods, int metatable, int top) override;

  battle_record_t record;

 private:
  friend void load_user_data(user_dat_t& user_data, const deserialize_acp::value_t& root);

  std::shared_ptr<user_dat_t> self() { return std::static_pointer_cast<user_dat_t>(shared_from_this()); }
  unit_dat_ptr find_unit_with(int32_t (unit_dat_t::*key_of)() const, int32_t key);
  unit_dat_ptr make_temporary_unit(const bt_race_t& race_record, int32_t level);
  void keep(const unit_dat_ptr& unit);

  std::vector<unit_dat_ptr> units_;
  std::multimap<int32_t, std::weak_ptr<unit_dat_t>> unit_list_;  ///< The same, by their race's place in the file.
  recent_pair_t<std::weak_ptr<unit_dat_t>> recent_units_;
  recent_pair_t<unit_dat_ptr> temporary_units_;
  std::set<int32_t> exists_;
  int32_t max_map_level_ = 1;
  std::map<int32_t, item_count_t> items_;
  int32_t money_ = 0;
  bool released_ = false;
};

/// The one player's data, which is made empty when there is none.
std::shared_ptr<user_dat_t> get_user_data();

/// The same, but null when there is none.
std::shared_ptr<user_dat_t> find_user_data();

/// Drops the player's data, and installs other data if any is given. Whoever still holds the old keeps it alive.
void reset_user_data(std::shared_ptr<user_dat_t> replacement = nullptr);

}  // namespace velmo

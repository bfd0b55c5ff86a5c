#include "gamedata/player/saved_user_data.h"

#include <initializer_list>
#include <span>

#include "vlib/packed/parse.h"
#include "vlib/packed/serialize.h"

namespace velmo {
namespace {

using deserialize_acp::value_t;
using serialize_acp::scope_t;

/// Saves without it hold something else where the map level is.
constexpr int32_t map_level_marker = 1;

platform::Bytes retry_snapshot;

template <class Numbers = std::initializer_list<int32_t>>
void write_numbers(scope_t& scope, const Numbers& numbers) {
  scope_t array = scope.array();
  for (const int32_t number : numbers) array.write_int(number);
}

void write_unit(scope_t&& object, const saved_unit_t& unit) {
  object.key("g")
      .array()
      .write_bool(unit.present)
      .write_int(unit.base_level)
      .write_int(unit.fix_level)
      .write_int(unit.exp);
  write_numbers(object.key("i"), unit.items);
}

void write_units(scope_t&& array, const user_dat_t& user) {
  for (const unit_dat_ptr& unit : user.all_units()) write_unit(array.write_int(unit->race()).object(), unit->saved());
}

void write_items(scope_t&& array, const user_dat_t& user) {
  for (const auto& [id, counts] : user.items()) write_numbers(array, {id, counts.total, counts.stock, counts.rental});
}

void write_record(scope_t&& object, const battle_record_t& record) {
  write_numbers(object.key("ld"), record.latest_dead);
  scope_t pairs = object.key("dr2").array();
  for (const auto& [race, victor] : record.dead) pairs.write_int(race).write_int(victor);
}

void write_user(scope_t& root, const user_dat_t& user) {
  write_numbers(root.key("g"), {user.money(), user.max_map_level(), map_level_marker});
  write_units(root.key("units").array(), user);
  if (!user.exists().empty()) write_numbers(root.key("exists"), user.exists());
  write_items(root.key("items").array(), user);
  write_record(root.key("record").object(), user.record);
}

/// Leaves out 0 and whatever is no number.
template <class Ids>
Ids read_ids(const value_t& array) {
  Ids ids;
  for (const value_t& element : array.elements()) {
    if (const int32_t id = element.to_int_or(0)) ids.insert(ids.end(), id);
  }
  return ids;
}

/// Visits [key, value, key, value, ...].
void for_each_pair(const value_t& array, auto visit) {
  const auto elements = array.elements();
  for (size_t i = 0; i + 1 < elements.size(); i += 2) visit(elements[i].to_int_or(0), elements[i + 1]);
}

unit_dat_ptr read_unit(const std::shared_ptr<user_dat_t>& owner, const bt_race_t& race_record, const value_t& object) {
  if (!object.is_object()) return std::make_shared<unit_dat_t>(owner, race_record, unit_dat_t::keeping_t::kept, 0);
  const value_t& general = object["g"];
  const saved_unit_t saved{.present = general[0].to_bool_or(race_record.is_present_by_default()),
                           .base_level = general[1].to_int_or(1),
                           .fix_level = general[2].to_int_or(0),
                           .exp = general[3].to_int_or(0),
                           .items = read_ids<std::vector<int32_t>>(object["i"])};
  return std::make_shared<unit_dat_t>(owner, race_record, saved);
}

std::map<int32_t, item_count_t> read_items(const value_t& array) {
  std::map<int32_t, item_count_t> items;
  for (const value_t& item : array.elements()) {
    const item_count_t counts{item[1].to_int_or(0), item[2].to_int_or(0), item[3].to_int_or(0)};
    if (const int32_t id = item[0].to_int_or(0)) items.try_emplace(id, counts);
  }
  return items;
}

battle_record_t read_record(const value_t& object) {
  battle_record_t record;
  record.latest_dead = read_ids<std::set<int32_t>>(object["ld"]);
  for_each_pair(object["dr2"], [&](int32_t race, const value_t& victor) {
    if (race != 0) record.dead.try_emplace(race, victor.to_int_or(0));
  });
  return record;
}

}  // namespace

platform::Bytes save_user_data() {
  scope_t root(serialize_acp::strings_t::interned);
  root.begin(packed::type_t::object);
  if (const auto user = find_user_data()) write_user(root, *user);
  return root.finish();
}

void load_user_data(user_dat_t& user_data, const value_t& root) {
  const value_t& general = root["g"];
  user_data.money_ = general[0].to_int_or(0);
  if (general[2].to_int_or(0) >= map_level_marker) user_data.max_map_level_ = general[1].to_int_or(1);
  for_each_pair(root["units"], [&](int32_t race, const value_t& object) {
    const bt_race_t* race_record = find_race_info(race, pc_level_key);
    if (race_record) user_data.keep(read_unit(user_data.self(), *race_record, object));
  });
  user_data.exists_ = read_ids<std::set<int32_t>>(root["exists"]);
  user_data.items_ = read_items(root["items"]);
  user_data.record = read_record(root["record"]);
}

bool deserialize_user_data(platform::ByteView bytes) {
  if (bytes.empty()) {
    reset_user_data();
    return true;
  }
  const value_t root = deserialize_acp::parse(bytes);
  if (!root.is_object()) return false;
  const auto loaded = std::make_shared<user_dat_t>();
  load_user_data(*loaded, root);
  reset_user_data(loaded);
  return true;
}

void store_user_data_blob() { retry_snapshot = save_user_data(); }

bool restore_user_data_blob() { return !retry_snapshot.empty() && deserialize_user_data(retry_snapshot); }

void erase_user_data_blob() { retry_snapshot.clear(); }

}  // namespace velmo

/*
 * Turns a unit of the player's data into the flat records that the menus show. The detail record
 * is built on top of the info record, so both carry the same names, elements and skill sheets;
 * status, moves and the ability are then added to it. On the way, float stats become whole numbers
 * and are held to ranges the menus can show. No state is kept here between calls, so each call
 * reads the unit again.
 */
#include "camp/queries/unit_records.h"

#include <algorithm>

#include "gamedata/passive/bonuses.h"
#include "gamedata/tables/ids.h"
#include "gamedata/text/text_table.h"
#include "platform/math/convert.h"

namespace gamedata {
namespace {

constexpr int32_t flying_shown_jump = 9;
constexpr int32_t anger_max = 100;

int32_t at_least(int32_t floor, float value) { return std::max(floor, math::truncate(value)); }

int32_t flags_of(const velmo::unit_dat_t& unit) {
  int32_t flags = 0;
  if (unit.is_main()) flags |= unit_info_t::main_flag;
  // The sense is inverted here: the bit is set for a race that is not obscure.
  if (!unit.race_record().is_obscurity()) flags |= unit_info_t::not_obscure_flag;
  if (unit.is_present()) flags |= unit_info_t::present_flag;
  if (unit.move_power().flies()) flags |= unit_info_t::flies_flag;
  return flags;
}

void fill_names(int32_t race, unit_info_t& info) {
  info.name = velmo::get_bt_text(race).view();
  const auto& full_name = velmo::get_text_list_item(race, velmo::text_item::full_name);
  // A race without a full name shows its short name instead, so info.name has to be filled first.
  info.full_name = full_name.empty() ? info.name : std::string(full_name.view());
}

void fill_status(const velmo::unit_dat_t& unit, unit_detail_t& detail) {
  const velmo::stat_block_t& base = unit.base_status();
  const velmo::stat_block_t& status = unit.status();
  const velmo::vital_t vital = unit.vital();
  // The base value may be 0, but the maximum below is at least 1.
  detail.hp_base = detail.hp_max_base = at_least(0, base.hp);
  detail.hp_max = at_least(1, status.hp);
  // The maximum must be set before this line, as it is the upper bound: a vital of 120.7 against a
  // maximum of 100 shows 100.
  detail.hp = std::clamp(math::truncate(vital.hp), 0, detail.hp_max);
  detail.sp_base = detail.sp_max_base = at_least(0, base.mp);
  detail.sp_max = at_least(0, status.mp);
  detail.sp = std::clamp(math::truncate(vital.mp), 0, detail.sp_max);
  detail.anger_max_base = detail.anger_max = anger_max;
  detail.attack_base = at_least(0, base.physical);
  detail.attack = at_least(0, status.physical);
  detail.mind_base = at_least(0, base.magical);
  detail.mind = at_least(0, status.magical);
}

void fill_moves(const velmo::unit_dat_t& unit, unit_detail_t& detail) {
  const velmo::move_power_t& base = unit.base_move();
  const velmo::move_power_t& power = unit.move_power();
  detail.ground_move_base = std::max(0, base.ground);
  detail.ground_move = std::max(0, power.ground);
  detail.water_move_base = std::max(0, base.water);
  detail.water_move = std::max(0, power.water);
  detail.jump_base = shown_jump(base.jump);
  detail.jump = shown_jump(power.jump);
}

}  // namespace

void fill_skill_items(std::span<const int32_t> items, int32_t capacity, unit_info_t& info) {
  std::ranges::fill(info.skill_items, 0);
  // A negative capacity becomes 0 before the conversion to size_t, which would otherwise turn it
  // into a huge number.
  const size_t room = std::min<size_t>(std::size(info.skill_items), std::max(0, capacity));
  size_t filled = 0;
  for (const int32_t item : items) {
    if (filled == room) break;
    // Other items are passed over without using up room: with a capacity of 1, a sheet carried
    // behind two plain items is still found.
    if (velmo::class_of(item) == velmo::id_class_t::skill_item) info.skill_items[filled++] = item;
  }
}

int32_t shown_jump(int32_t jump) {
  // The flying value is a marker and not a height, so it is tested before the halving.
  if (jump == velmo::move_power_t::flying_jump) return flying_shown_jump;
  // The fraction is dropped: a stored 5 gives 2.5 and shows 2. Negative values show 0.
  return std::max(0, math::truncate(2 * static_cast<float>(jump) * 0.25f));
}

unit_info_t player_unit_info(const velmo::unit_dat_t& unit) {
  unit_info_t info{.unit_id = unit.id(), .race_id = unit.race(), .flags = flags_of(unit)};
  info.base_element = unit.race_record().element;
  info.element = velmo::passiveinf::element_of(info.base_element, unit.kind_list(velmo::passiveinf::kind_t::element));
  fill_skill_items(unit.items(), unit.capacity(), info);
  info.level = info.shown_level = unit.level();
  info.base_level = unit.base_level();
  fill_names(unit.race(), info);
  return info;
}

unit_detail_t player_unit_detail(const velmo::unit_dat_t& unit) {
  unit_detail_t detail{.info = player_unit_info(unit), .exp = unit.exp(), .next_exp = unit.remaining_exp()};
  fill_status(unit, detail);
  fill_moves(unit, detail);
  const std::vector<int32_t> specials = unit.specials();
  // Only the first special is shown; a unit without one keeps the record's default.
  if (!specials.empty()) detail.ability = specials.front();
  return detail;
}

}  // namespace gamedata

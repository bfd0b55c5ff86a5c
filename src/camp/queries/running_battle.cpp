/*
 * Answers the camp's unit queries while the port runs a battle. port_battle hands out one static
 * object during a battle and null otherwise; callers find a unit through it and pass that unit
 * back to the other methods. Values in effect come from a logical snapshot of the unit, while its
 * own movement and the starting point of its info come from its data record. Carried items and
 * appearance are read from the battle unit itself.
 */
#include "camp/queries/running_battle.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

#include <fmt/printf.h>

#include "battle/grid/grid.h"
#include "battle/port/port.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "camp/queries/game_queries.h"
#include "camp/queries/unit_records.h"
#include "gamedata/config/config.h"
#include "gamedata/tables/experience.h"
#include "platform/math/convert.h"

namespace gamedata {
namespace {

/// The camp's queries about the units of the battle that the port runs, answered from their battle snapshots.
class port_battle_t final : public running_battle_t {
 public:
  using unit_t = velmo::battle::unit::unit_t;

  std::shared_ptr<unit_t> find_unit(int32_t unit_id, const char* operation) override {
    return velmo::battle::port::find_unit(unit_id, operation);
  }

  std::vector<int32_t> units(int32_t filter, const char* operation) override {
    std::vector<int32_t> ids;
    velmo::battle::port::for_each_queried_unit(
        [&](const std::shared_ptr<unit_t>& unit) {
          // The list holds battle ids; the field unit_id of a battle unit is its race, as race()
          // shows.
          if (Selects(filter, *unit)) ids.push_back(static_cast<int32_t>(unit->battle_id));
        },
        operation);
    return ids;
  }

  bool select_unit(int32_t unit_id, const char* operation) override {
    return velmo::battle::port::select_unit(unit_id, operation);
  }

  // Starts from the info of the data record and overwrites what the battle decides: flags,
  // element, levels and skill items. The names and the other fields stay as the record gives them.
  unit_info_t info(const unit_t& unit) override {
    unit_info_t info = player_unit_info(*unit.data);
    const auto& logical = Snapshot(unit);
    const bool main = unit.flags & velmo::battle::unit::flag::main_party;
    // The data record may have set these two bits by its own rules, so they are cleared before
    // being decided again. A unit outside the main party is not shown as present, whatever its
    // record says.
    info.flags &= ~(unit_info_t::present_flag | unit_info_t::flies_flag);
    if (main && unit.data->is_present()) info.flags |= unit_info_t::present_flag;
    if (unit.side != velmo::battle::unit::side::player) info.flags |= unit_info_t::other_side_flag;
    if (logical.move.jump == velmo::move_power_t::flying_jump) info.flags |= unit_info_t::flies_flag;
    info.element = logical.element;
    info.level = logical.level;
    // The bonus raises the shown level only: 10 with a bonus of 2 shows 12, while level and
    // base_level stay as they are.
    info.shown_level = logical.shown_level + unit.level_bonus;
    info.base_level = logical.base_level;
    fill_skill_items(carried_items(unit), carry_capacity(unit), info);
    return info;
  }

  unit_detail_t detail(const unit_t& unit) override {
    const auto& logical = Snapshot(unit);
    unit_detail_t detail{.info = info(unit), .exp = logical.exp, .next_exp = NextExp(unit, logical)};
    detail.conditions = Conditions(logical);
    // The base of the current value is the base maximum. With a base of 100, a maximum in effect
    // of 120 and 45 left, hp_base and hp_max_base are 100, hp_max is 120 and hp is 45. The sp
    // fields follow the same pattern.
    detail.hp_base = detail.hp_max_base = Whole(logical.base_stats.hp);
    detail.hp = Whole(logical.vitals.hp);
    detail.hp_max = Whole(logical.stats.hp);
    detail.sp_base = detail.sp_max_base = Whole(logical.base_stats.mp);
    detail.sp = Whole(logical.vitals.mp);
    detail.sp_max = Whole(logical.stats.mp);
    detail.anger = Whole(static_cast<float>(logical.anger_gauge));
    detail.anger_max_base = detail.anger_max = gauge_full;
    detail.attack_base = Whole(logical.base_stats.physical);
    detail.attack = Whole(logical.stats.physical);
    detail.mind_base = Whole(logical.base_stats.magical);
    detail.mind = Whole(logical.stats.magical);
    const velmo::move_power_t& own = unit.data->move_power();
    detail.ground_move_base = own.ground;
    detail.ground_move = logical.move.ground;
    detail.water_move_base = own.water;
    detail.water_move = logical.move.water;
    detail.jump_base = shown_jump(own.jump);
    detail.jump = shown_jump(JumpOnWater(unit, logical));
    detail.ability = LastAbility(logical);
    return detail;
  }

  // Uses the appearance attached to the battle unit, not the record of its race. The sign of the
  // image number is read as in the query for player units, and a unit without an appearance gets
  // an empty figure.
  appearance_t appearance(const unit_t& unit) override {
    if (!unit.appearance) return {};
    const int32_t figure = unit.appearance->image_no;
    return {fmt::sprintf("unit\\ch%03d", std::abs(int64_t{figure})), figure < 0, unit.appearance->image_scale};
  }

  std::vector<int32_t> skills(const unit_t& unit) override {
    std::vector<int32_t> ids;
    for (const auto& skill : Snapshot(unit).command_list()) ids.push_back(skill.skill->id);
    return ids;
  }

  const velmo::has_vital_t& vitals(const unit_t& unit) override { return Snapshot(unit); }
  int32_t race(const unit_t& unit) override { return unit.unit_id; }
  int32_t level(const unit_t& unit) override { return Snapshot(unit).level; }
  int32_t base_level(const unit_t& unit) override { return Snapshot(unit).base_level; }
  velmo::unit_dat_ptr player_unit(const unit_t& unit) override { return unit.data; }
  /// What the unit carries in the battle, where a theft or a used item may have changed it, or a stage given it.
  std::vector<int32_t> carried_items(const unit_t& unit) override {
    std::vector<int32_t> ids;
    for (const auto& entry : unit.items.entries()) ids.push_back(entry.item_id);
    return ids;
  }
  int32_t carry_capacity(const unit_t& unit) override { return static_cast<int32_t>(unit.items.capacity()); }

 private:
  /// Kept until the next query, so that a reference to its vitals stays good.
  const velmo::battle::unit::logical_t& Snapshot(const unit_t& unit) {
    kept_ = const_cast<unit_t&>(unit).logical();
    return *kept_;
  }

  static constexpr int32_t gauge_full = 100;
  static constexpr int32_t water_jump_config = 29;
  static constexpr int32_t water_terrain = 2;
  static constexpr uint32_t ability_kind = 0x02;
  static constexpr uint32_t condition_kind = 0x11;
  static constexpr int32_t standard_conditions = 22;
  static constexpr int32_t sleep_number = 12;
  static constexpr int32_t deep_sleep = 0x1100010A;

  static int32_t Whole(float value) { return math::truncate(static_cast<double>(value)); }

  // Answers what is still missing, not the threshold: 250 needed with 180 gained gives 70. The
  // result is 0 outside the main party, when the threshold is already passed, and when the table
  // answers the largest int32_t, which is taken to mean that there is no next level.
  static int32_t NextExp(const unit_t& unit, const velmo::battle::unit::logical_t& logical) {
    if (!(unit.flags & velmo::battle::unit::flag::main_party)) return 0;
    const int32_t next = velmo::get_exp_for_level(logical.base_level + 1);
    if (next == std::numeric_limits<int32_t>::max()) return 0;
    return std::max(0, next - logical.exp);
  }

  /// The standard conditions by number, with how many of their records the unit carries.
  static std::vector<unit_detail_t::condition_t> Conditions(const velmo::battle::unit::logical_t& logical) {
    // The top byte of a record's id is its kind and the lower 24 bits are its number, so
    // 0x1100000C is condition 12. The map adds up repeated records and yields the list in
    // ascending order of number.
    std::map<int32_t, int32_t> counts;
    for (const auto& record : *logical.passives) {
      const auto id = static_cast<uint32_t>(record->id);
      if (id >> 24 != condition_kind) continue;
      const int32_t number = static_cast<int32_t>(id & 0xFFFFFF);
      if (number >= 1 && number <= standard_conditions) ++counts[number];
    }
    // Deep sleep has the condition kind but the number 266 (0x10A), beyond the standard 22, so the
    // first pass skips it. It is reported as sleep, and only if no ordinary sleep was counted, so
    // the two are not added together.
    if (!counts.contains(sleep_number)) {
      for (const auto& record : *logical.passives) {
        if (record->id == deep_sleep) ++counts[sleep_number];
      }
    }
    std::vector<unit_detail_t::condition_t> list;
    for (const auto& [number, count] : counts) list.push_back({number, count});
    return list;
  }

  /// The logical jump, with the bonus of a unit that moves farther on water when it stands on water.
  static int32_t JumpOnWater(const unit_t& unit, const velmo::battle::unit::logical_t& logical) {
    const int32_t jump = logical.move.jump;
    // There is no bonus for a unit that cannot jump, that flies, or that moves no farther on water
    // than on ground: ground 5 and water 5 end here, while ground 3 and water 5 go on to the
    // terrain test.
    if (jump <= 0 || jump == velmo::move_power_t::flying_jump || logical.move.ground >= logical.move.water) return jump;
    if (velmo::grid::terrain_at(unit.get_cell()) != water_terrain) return jump;
    // The sum is made in 64 bits so that a large configured bonus cannot wrap, and it is held to
    // flying_jump at most.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{jump} + velmo::get_config_int(water_jump_config, 0),
                                                  velmo::move_power_t::flying_jump));
  }

  // If several passives are of the ability kind, the last in their order wins; 0 means that there
  // is none.
  static int32_t LastAbility(const velmo::battle::unit::logical_t& logical) {
    int32_t last = 0;
    for (const auto& record : *logical.passives) {
      if (static_cast<uint32_t>(record->id) >> 24 == ability_kind) last = record->id;
    }
    return last;
  }

  // Expects a completed filter, since a pair with neither bit set rejects both values.
  static bool Pair(int32_t filter, int32_t first, int32_t second, bool is_first) {
    return filter & (is_first ? first : second);
  }

  // A unit must pass all six pairs. Obscure means the anonymous flag here, while outside a battle
  // it comes from the race's record. Every unit tested is in the battle, so the last pair comes
  // down to its in_battle bit.
  static bool Selects(int32_t filter, const unit_t& unit) {
    namespace bit = unit_filter;
    using namespace velmo::battle::unit;
    const bool main = unit.flags & flag::main_party;
    const bool player_side = unit.side == side::player;
    return Pair(filter, bit::main, bit::not_main, main) &&
           Pair(filter, bit::not_obscure, bit::obscure, !(unit.flags & flag::anonymous)) &&
           Pair(filter, bit::present, bit::absent, unit.data->is_present()) &&
           Pair(filter, bit::players_side, bit::other_side, player_side) &&
           Pair(filter, bit::player_not_main, bit::not_player_not_main, player_side && !main) &&
           (filter & bit::in_battle);
  }

  std::shared_ptr<velmo::battle::unit::logical_t> kept_;
};

}  // namespace

// The object is the same for every battle, so the pointer says only that one was running at the
// time of the call. Ask again for each query instead of storing it.
running_battle_t* port_battle() {
  static port_battle_t battle;
  return velmo::battle::port::find_battle() ? &battle : nullptr;
}

}  // namespace gamedata

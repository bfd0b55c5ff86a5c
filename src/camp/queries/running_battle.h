#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/object/hook.h"
#include "camp/queries/records.h"
#include "gamedata/stats/stat_block.h"

namespace gamedata {

using battle_unit_t = velmo::battle::unit::unit_t;

/// What a running battle answers for the camp's queries about its own units. The battle port's answers are
/// `port_battle`'s; the tests put others in their place. The calls
/// that take an operation run inside the port's protected call under that name, so that an exception or a battle that
/// has gone meanwhile is logged there and the query answers empty.
class running_battle_t {
 public:
  virtual ~running_battle_t() = default;

  /// The battle's unit of that id, or null.
  virtual std::shared_ptr<battle_unit_t> find_unit(int32_t unit_id, const char* operation) = 0;

  /// The ids of the focus unit, or of the counted, living units, that the filter selects, in the battle's order.
  /// Both bits of every pair that the caller left 0 are already set.
  virtual std::vector<int32_t> units(int32_t filter, const char* operation) = 0;

  /// Has the player's command phase select the unit, when that phase runs and no task blocks it.
  virtual bool select_unit(int32_t unit_id, const char* operation) = 0;

  virtual unit_info_t info(const battle_unit_t& unit) = 0;
  virtual unit_detail_t detail(const battle_unit_t& unit) = 0;
  virtual appearance_t appearance(const battle_unit_t& unit) = 0;

  /// Its current skill list, hidden skills included.
  virtual std::vector<int32_t> skills(const battle_unit_t& unit) = 0;

  /// Its current and maximum vitals.
  virtual const velmo::has_vital_t& vitals(const battle_unit_t& unit) = 0;

  virtual int32_t race(const battle_unit_t& unit) = 0;
  /// As its logical record holds them.
  virtual int32_t level(const battle_unit_t& unit) = 0;
  virtual int32_t base_level(const battle_unit_t& unit) = 0;

  virtual velmo::unit_dat_ptr player_unit(const battle_unit_t& unit) = 0;
  virtual std::vector<int32_t> carried_items(const battle_unit_t& unit) = 0;
  virtual int32_t carry_capacity(const battle_unit_t& unit) = 0;
};

/// The running battle, or null while none runs; `port_battle` fills it. Unset, every query reads the player's data.
inline Hook<running_battle_t*()> RunningBattleHook;

/// The battle that the battle port runs, or null while none runs.
running_battle_t* port_battle();

}  // namespace gamedata

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "camp/queries/running_battle.h"

/// A running battle that answers empty, for tests to override what they ask of it. While it is installed, the queries
/// go to it instead of the player's data.
///
///     struct Lineup : BattleStub { std::vector<int32_t> units(int32_t, const char*) override { return {1}; } };
struct BattleStub : gamedata::running_battle_t {
  BattleStub();
  ~BattleStub() override;

  /// A handle that stands for a unit of this id. Nothing looks into it but `id_of`.
  static std::shared_ptr<gamedata::battle_unit_t> unit_handle(int32_t unit_id);
  static int32_t id_of(const gamedata::battle_unit_t& unit);

  std::shared_ptr<gamedata::battle_unit_t> find_unit(int32_t, const char*) override { return nullptr; }
  std::vector<int32_t> units(int32_t, const char*) override { return {}; }
  bool select_unit(int32_t, const char*) override { return false; }
  gamedata::unit_info_t info(const gamedata::battle_unit_t&) override { return {}; }
  gamedata::unit_detail_t detail(const gamedata::battle_unit_t&) override { return {}; }
  gamedata::appearance_t appearance(const gamedata::battle_unit_t&) override { return {}; }
  std::vector<int32_t> skills(const gamedata::battle_unit_t&) override { return {}; }
  const velmo::has_vital_t& vitals(const gamedata::battle_unit_t&) override;
  int32_t race(const gamedata::battle_unit_t&) override { return 0; }
  int32_t level(const gamedata::battle_unit_t&) override { return 0; }
  int32_t base_level(const gamedata::battle_unit_t&) override { return 0; }
  velmo::unit_dat_ptr player_unit(const gamedata::battle_unit_t&) override { return nullptr; }
  std::vector<int32_t> carried_items(const gamedata::battle_unit_t&) override { return {}; }
  int32_t carry_capacity(const gamedata::battle_unit_t&) override { return 0; }
};

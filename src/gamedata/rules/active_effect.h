#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <variant>

#include "gamedata/stats/stat_block.h"
#include "vlib/packed/value.h"

/// What a skill does, as "btActive" defines it. The battle's rules carry it out.
namespace velmo {

enum class effect_code_t : int32_t {
  nop,
  attack,
  repair,
  add_condition,
  del_condition,
  add_con_self,
  del_con_self,
  theft,
  walk,
  knockback,
  random_warp,
  swap,
  grow,
  kill,
  attach,
  summon,
  undershoot,
};

/// The value that drives an attack or a repair. It is the user's, but for the last two: what the target has lost.
enum class power_kind_t : int16_t { none, hp, mp, physical, magical, hp_lost = 11, mp_lost };

/// Of `hp` and `mp`, which of the two values is meant.
enum class power_sub_kind_t : int16_t { current, maximum };

enum class attack_mode_t : int32_t {
  plain,
  against_harmed,  ///< Stronger against a target with a harmful condition.
  drain_hp,
  drain_mp,
  forced_critical,  ///< A critical hit or none.
  pierce,           ///< Ignores the target's protection.
  reversal,         ///< Heals some races.
};

/// An amount of power × (1 + rate) + base.
struct power_parameters_t {
  stat_t target_stat = stat_t::hp;
  uint32_t power_kind = static_cast<uint32_t>(power_kind_t::physical);  ///< With the sub-kind in its high half.
  float base = 0;
  float rate = 0;

  power_kind_t kind() const { return static_cast<power_kind_t>(power_kind); }
  power_sub_kind_t sub_kind() const { return static_cast<power_sub_kind_t>(power_kind >> 16); }
};

struct attack_parameters_t : power_parameters_t {
  attack_mode_t mode = attack_mode_t::plain;
  float mode_rate = 0;

  auto fields() { return std::tie(target_stat, power_kind, base, rate, mode, mode_rate); }
};

struct repair_parameters_t : power_parameters_t {
  bool reversed = false;

  auto fields() { return std::tie(target_stat, power_kind, base, rate, reversed); }
};

struct add_condition_parameters_t {
  int32_t condition = 0;
  double chance = std::numeric_limits<double>::quiet_NaN();  ///< NaN: that of the condition's record.
  int32_t actor_condition = 0;                               ///< One that the actor receives as well.
  int32_t extra_turns = 0;

  auto fields() { return std::tie(condition, chance, actor_condition, extra_turns); }
};

/// For the other three codes that concern a condition.
struct condition_parameters_t {
  int32_t condition = 0;

  auto fields() { return std::tie(condition); }
};

struct theft_parameters_t {
  std::array<double, 3> chance{};  ///< By the target's group.

  auto fields() { return std::tie(chance); }
};

struct active_effect_t {
  effect_code_t code = effect_code_t::nop;
  std::variant<std::monostate, attack_parameters_t, repair_parameters_t, add_condition_parameters_t,
               condition_parameters_t, theft_parameters_t>
      parameters;

  /// The code that the rules go by. To them, both effects on the actor's own conditions are `add_condition`.
  effect_code_t rule_code() const;

  /// Null unless this is an attack or a repair.
  const power_parameters_t* power() const;
};

/// Nothing for a value that is no definition, and for an unknown code.
std::optional<active_effect_t> read_active_effect(const deserialize_acp::value_t& definition);

}  // namespace velmo

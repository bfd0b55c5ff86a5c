#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <tuple>

#include "gamedata/passive/passiveinf.h"
#include "gamedata/tables/ids.h"
#include "vlib/text/basic_string.h"

/// The kinds of passive record. An `effect` names what is shown when the record acts.
namespace velmo::passiveinf {

/// For a unit of the player's side, of the enemy's, and of the third group.
using by_group_t = std::array<float, 3>;

/// Gives the unit an element.
struct element_t : of_kind_t<element_t, kind_t::element> {
  int32_t element = own_element;
  auto fields() { return std::tie(element); }
};

/// Grants a skill.
struct skill_t : of_kind_t<skill_t, kind_t::skill> {
  int32_t skill = 0;
  auto fields() { return std::tie(skill); }
};

/// Raises a status value or a way of moving.
struct status_t : of_kind_t<status_t, kind_t::status, status_addsclinf_t> {};

/// Changes the damage dealt with one kind of power or, when that is 0, the damage taken.
struct damage_t : of_kind_t<damage_t, kind_t::damage, status_addsclinf_t> {
  int32_t power_kind = 0;
  auto fields() { return std::tie(add, scale, status, power_kind); }
};

/// Raises the chance of a critical hit.
struct critical_t : of_kind_t<critical_t, kind_t::critical, addsclinf_t> {};

/// More damage from above.
struct likehigh_t : of_kind_t<likehigh_t, kind_t::likehigh, addsclinf_t> {};

/// A chance of `add` to dodge a basic attack.
struct misshit_t : of_kind_t<misshit_t, kind_t::misshit, addsclinf_t> {
  basic_string_t effect;
  bool evade = false;
  auto fields() { return std::tie(add, scale, effect, evade); }
};

/// Whom a turn repair serves.
namespace turnrepair_mode {
inline constexpr int32_t holder = 0;
inline constexpr int32_t allies_around = 1;  ///< Those of its side in the cells around the holder.
inline constexpr int32_t holder_on_water = 2;
}  // namespace turnrepair_mode

/// Repairs a share of the maximum each turn.
struct turnrepair_t : of_kind_t<turnrepair_t, kind_t::turnrepair> {
  by_group_t rate{};
  stat_t stat = stat_t::hp;
  int32_t mode = turnrepair_mode::holder;
  auto fields() { return std::tie(rate, stat, mode); }
};

/// Takes a share of the maximum each turn.
struct turndamage_t : of_kind_t<turndamage_t, kind_t::turndamage> {
  by_group_t rate{};
  stat_t stat = stat_t::hp;
  int32_t mode = 0;  ///< When in the turn.
  int32_t mark = 0;
  int32_t element = no_element;
  auto fields() { return std::tie(rate, stat, mode, mark, element); }
};

/// A chance of `add` to give a condition with a basic attack.
struct actcondition_t : of_kind_t<actcondition_t, kind_t::actcondition, addsclinf_t> {
  int32_t condition = 0;
  bool on_transfer = false;  ///< Gives it to whoever touches the holder instead.
  auto fields() { return std::tie(add, scale, condition, on_transfer); }
};

/// Keeps a condition, or a group of them, from landing.
struct nullificate_t : of_kind_t<nullificate_t, kind_t::nullificate> {
  int32_t condition = 0;
  auto fields() { return std::tie(condition); }
};

/// Changes the damage taken from an element.
struct resistance_t : of_kind_t<resistance_t, kind_t::resistance, addsclinf_t> {
  int32_t element = no_element;
  auto fields() { return std::tie(add, scale, element); }
};

/// Widens the reach of skills.
struct longrange_t : of_kind_t<longrange_t, kind_t::longrange> {};

/// Repairs the holder once it has fallen to a share of its maximum.
struct autorepair_t : of_kind_t<autorepair_t, kind_t::autorepair, status_addsclinf_t> {
  double threshold = 0.5;
  int32_t code = 0;
  int32_t unit = 0;  ///< The only unit that it works for, or 0.
  auto fields() { return std::tie(add, scale, status, threshold, code, unit); }
};

/// Answers an attack with one.
struct counter_t : of_kind_t<counter_t, kind_t::counter> {};

/// A basic attack costs the attacker a share of its maximum HP.
struct retort_t : of_kind_t<retort_t, kind_t::retort> {
  by_group_t rate{};
  basic_string_t effect;
  auto fields() { return std::tie(rate, effect); }
};

/// A chance of `add` to resist a harmful condition.
struct immunity_t : of_kind_t<immunity_t, kind_t::immunity, addsclinf_t> {};

/// Changes the repairs that the holder receives, or those that it gives.
struct repair_t : of_kind_t<repair_t, kind_t::repair, status_addsclinf_t> {
  bool on_receiver = true;
  auto fields() { return std::tie(add, scale, status, on_receiver); }
};

/// Gives back `scale` of the damage dealt by contact.
struct transfer_t : of_kind_t<transfer_t, kind_t::transfer, status_addsclinf_t> {
  basic_string_t effect;
  auto fields() { return std::tie(add, scale, status, effect); }
};

/// A chance to turn a condition back on its giver.
struct revcondition_t : of_kind_t<revcondition_t, kind_t::revcondition> {
  by_group_t chance{};
  int32_t condition = 0;
  auto fields() { return std::tie(chance, condition); }
};

/// Nothing can be stolen from the holder.
struct antitheft_t : of_kind_t<antitheft_t, kind_t::antitheft> {};

/// Cures harmful conditions by itself.
struct autoclean_t : of_kind_t<autoclean_t, kind_t::autoclean> {
  int32_t value = 0;
  auto fields() { return std::tie(value); }
};

/// Gives the holder a condition each turn.
struct turncondition_t : of_kind_t<turncondition_t, kind_t::turncondition, turnbase_t> {
  int32_t condition = 0;
  auto fields() { return std::tie(moment, spare, condition); }
};

/// A chance of `add` that the condition which grants this ends.
struct stochastic_t : of_kind_t<stochastic_t, kind_t::stochastic, addsclinf_t> {
  int32_t moment = 3;  ///< 0: at the upkeep. 1: hit by a basic attack. 2: hit by any. 3: never.
  auto fields() { return std::tie(add, scale, moment); }
};

/// Shortens the move.
struct move_limit_t : of_kind_t<move_limit_t, kind_t::move_limit> {
  int32_t limit = 1;
  auto fields() { return std::tie(limit); }
};

/// Lengthens the move.
struct move_up_t : of_kind_t<move_up_t, kind_t::move_up> {
  int32_t amount = 1;
  bool after_limit = false;
  auto fields() { return std::tie(amount, after_limit); }
};

/// Passes through other units.
struct all_friendly_t : of_kind_t<all_friendly_t, kind_t::all_friendly> {};

/// Evades one whole attack, which uses up the condition that grants this.
struct evade_one_t : of_kind_t<evade_one_t, kind_t::evade_one> {
  basic_string_t effect;
  auto fields() { return std::tie(effect); }
};

/// Marks a unit that covers another. No rule reads it.
struct cover_t : of_kind_t<cover_t, kind_t::cover> {};

/// Marks a unit that is covered. No rule reads it.
struct covered_t : of_kind_t<covered_t, kind_t::covered> {};

/// Keeps the holder from acting.
struct inability_t : of_kind_t<inability_t, kind_t::inability> {
  bool no_move = false;
  bool no_flagged_skills = false;  ///< Those with `skill_flag::basic`.
  bool no_other_skills = false;
  double chance = 1 + std::numeric_limits<double>::epsilon();
  auto fields() { return std::tie(no_move, no_flagged_skills, no_other_skills, chance); }
};

/// The holder can move or act, but not both.
struct moveoraction_t : of_kind_t<moveoraction_t, kind_t::moveoraction> {};

/// The holder has only the skills that these records name.
struct reserve_t : of_kind_t<reserve_t, kind_t::reserve> {
  int32_t skill = 0;
  auto fields() { return std::tie(skill); }
};

/// Damage does not anger the holder.
struct noangry_t : of_kind_t<noangry_t, kind_t::noangry> {};

/// No repair at the turn.
struct noturnrepair_t : of_kind_t<noturnrepair_t, kind_t::noturnrepair> {
  stat_t stat = stat_t::none;
  auto fields() { return std::tie(stat); }
};

/// The holder flies.
struct flyer_t : of_kind_t<flyer_t, kind_t::flyer> {};

/// Raises the jump.
struct jump_up_t : of_kind_t<jump_up_t, kind_t::jump_up> {
  int32_t amount = 1;
  auto fields() { return std::tie(amount); }
};

/// Adds to one of the holder's quantities each turn.
struct turnadd_t : of_kind_t<turnadd_t, kind_t::turnadd, turnbase_t> {
  float amount = 0;
  int32_t what = 1;
  auto fields() { return std::tie(moment, spare, amount, what); }
};

}  // namespace velmo::passiveinf

/*
 * Turns a repair effect into hp or mp added to the receiving unit. For each non-null target,
 * compute settles who heals whom and asks evaluate whether the repair passes, and heal then rolls
 * the critical, sums the bonuses and writes the result. The amount goes into both the running
 * value and the matching delta, because the figures at the end of the action compare the two.
 */
#include <algorithm>

#include "battle/rules/activeinf.h"
#include "battle/rules/battle_math.h"
#include "battle/rules/landing.h"
#include "battle/rules/passives.h"
#include "battle/rules/streams.h"
#include "battle/unit/unit.h"
#include "gamedata/config/config.h"
#include "gamedata/tables/difficulties.h"

namespace velmo::battle::activeinf {
namespace {

constexpr int32_t thanks_voice = 31;
constexpr float default_critical_bonus = 0.5f;
constexpr float default_jitter = 0.05f;

}  // namespace

repair_t::repair_t(const repair_parameters_t& parameters)
    : standard_t(static_cast<int32_t>(effect_code_t::repair), parameters), reversed_(parameters.reversed) {}

bool repair_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  for (const work_ptr& entry : targets) {
    if (!entry) continue;
    // With reversed_ set the roles swap, and the actor receives once per passing target: three
    // such targets add three amounts to it.
    work_t& source = reversed_ ? *entry : actor;
    work_t& receiver = reversed_ ? actor : *entry;
    if (evaluate(source, receiver, one, polarity::good).pass) heal(source, receiver, one);
  }
  return true;
}

void repair_t::heal(work_t& source, work_t& receiver, compute_one_t& one) const {
  const bool critical = roll_critical(source, receiver, one, stream(stream_t::repair_critical, source.side()));
  const double critical_bonus = critical ? get_config_float(config_id::critical_bonus, default_critical_bonus) : 0;
  const double jitter =
      power_kind() >= 3 ? uniform_jitter(get_config_float(config_id::damage_jitter, default_jitter)) : 0;

  const auto stat = static_cast<stat_t>(target_stat_);
  double a = repair_passive_sum(source, receiver, stat, one, reaction_code::shown);
  if (receiver.side() == unit::side::player) {
    const bt_difficulty_t& difficulty = current_difficulty_info();
    if (stat == stat_t::hp) a += difficulty.hp_repair_modifier;
    if (stat == stat_t::mp) a += difficulty.mp_repair_modifier;
  }
  const double b = critical_bonus + jitter;
  // The two bonus sums multiply each other: a = 0.2, b = 0.5 and a raw amount of 100 give 1.2 *
  // 1.5 * 100 = 180. The floor at 0 keeps an a below -1 from turning the repair into a loss.
  const double amount = std::max((a + 1) * ((b + 1) * raw_amount(source, receiver, false)), 0.0);

  // No cap at the maximum: the commander decides what it writes back.
  if (stat == stat_t::hp) {
    receiver.hp = static_cast<float>(receiver.hp + amount);
    receiver.hp_delta = static_cast<float>(receiver.hp_delta + amount);
  } else if (stat == stat_t::mp) {
    receiver.mp = static_cast<float>(receiver.mp + amount);
    receiver.mp_delta = static_cast<float>(receiver.mp_delta + amount);
  }

  // This also runs after an mp repair: a receiver still below 1 hp is marked dead and gives no
  // thanks.
  if (receiver.hp < 1) {
    receiver.dead = true;
    return;
  }
  const auto healer = source.live_unit();
  const auto healed = receiver.live_unit();
  if (healer && healed && healer != healed) request_voice(receiver, thanks_voice);
}

}  // namespace velmo::battle::activeinf

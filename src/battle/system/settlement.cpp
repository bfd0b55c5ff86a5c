/*
 * Collects what a battle earns and pays it out at the end. During play, kills fill the experience
 * and money pools, falls are scored by action count, and the party's experience factors grow by
 * turns. Settling then runs once: it finishes the units, records the defeats and reconciles the
 * items whatever the result, and on a victory alone shares out experience and money from those
 * pools.
 */
#include "battle/system/settlement.h"

#include <algorithm>
#include <cmath>

#include "battle/phase/unit_result.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "gamedata/config/config.h"
#include "gamedata/player/item_count.h"
#include "gamedata/tables/experience.h"
#include "platform/math/convert.h"

namespace velmo::battle {
namespace {

constexpr int32_t exp_factor_start_id = 15;
constexpr int32_t exp_factor_max_id = 16;
constexpr int32_t exp_factor_growth_id = 17;
constexpr double variant_victory_share = 0.25;
constexpr double victory_exp_factor = 2.0;
constexpr int32_t victory = 1;

// Never negative, so a negative total cannot take experience away.
int32_t rounded_gain(double value) { return std::max(0, math::round_to_even(value)); }

}  // namespace

void system_t::credit_kill(unit::unit_t& fallen, const unit::source_record_t& attacker) {
  const int32_t level = fallen.logical()->level;
  const bt_exp_t& record = find_exp_info(level);
  const bool strong = fallen.flags & unit::flag::special;
  std::shared_ptr<unit_dat_t> data = attacker.data.lock();
  if (!data) {
    // The attacker's data may be gone or unset in the record; the unit, if it still lives,
    // supplies it instead.
    if (const std::shared_ptr<unit::unit_t> unit = attacker.unit.lock()) data = unit->data;
  }
  if (data && data->level() < get_level_cap()) {
    const int32_t gain = scale_defeat_exp(strong ? record.defeat_exp_scaled : record.defeat_exp, level, data->level());
    // Main party units receive their experience at once and keep it whatever the result. The gain
    // of others goes to the pool, which is paid out only on a victory.
    if (attacker.flags & unit::flag::main_party) {
      data->set_exp(data->exp() + gain);
    } else {
      settlement.exp_pool += gain;
    }
  }
  // Money is pooled even when no attacker data is found or the attacker is at the level cap.
  settlement.result.money_pool += strong ? record.defeat_money_scaled : record.defeat_money;
}

void system_t::record_fall(int32_t attacker_id, int32_t fallen_id, int32_t action_count, bool credited) {
  if (fallen_id == 0) return;
  const int32_t score = credited ? action_count : 0;
  unit_score_t& entry = unit_scores[fallen_id];
  // The highest credited action count wins: after a fall at action 5, one at action 3 changes
  // nothing. An uncredited fall scores 0 and can only fill in an attacker that is still missing.
  if (entry.action_count < score) {
    entry = {attacker_id, score};
  } else if (entry.attacker_id == 0) {
    entry.attacker_id = attacker_id;
  }
}

void system_t::grow_exp_factors(int32_t side) {
  if (side != unit::side::player || half_turns == 0) return;
  int32_t living = 0;
  std::vector<int32_t> party;
  units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->side != unit::side::player || (unit->flags & unit::flag::immobile_object)) return;
    if (!unit->logical()->alive) return;
    ++living;
    if (unit->flags & unit::flag::main_party) party.push_back(unit->unit_id);
  });
  if (living == 0) return;
  // The growth is split among all living player units that are not immobile objects, though only
  // main party units receive it. With a growth of 0.6 and three living units, each party member
  // gains 0.2.
  const float per_unit = get_config_float(exp_factor_growth_id, 0.0f) / static_cast<float>(living);
  const float maximum = get_config_float(exp_factor_max_id, 0.0f);
  for (const int32_t id : party) {
    // A unit's first growth starts from the configured value; later ones build on the stored
    // factor.
    float& factor = exp_factors.try_emplace(id, get_config_float(exp_factor_start_id, 0.0f)).first->second;
    factor = std::min(maximum, factor + per_unit);
  }
}

namespace {

void record_defeats(const std::map<int32_t, system_t::unit_score_t>& scores, battle_record_t& record) {
  record.dead.clear();
  record.latest_dead.clear();
  // Starting at 1 keeps falls with a score of 0 out of `latest_dead`. Scores of 2, 5 and 5 leave
  // only the two fallen with 5 there.
  int32_t best = 1;
  for (const auto& [fallen, score] : scores) {
    record.dead[fallen] = score.attacker_id;
    if (score.action_count > best) {
      record.latest_dead.clear();
      best = score.action_count;
    }
    if (score.action_count >= best) record.latest_dead.insert(fallen);
  }
}

/// Gives every party unit back what it still holds, takes from the stock or the unit what it used up, and adds to the
/// party what it won.
void reconcile_carried_items(user_dat_t& user, const std::set<int32_t>& placed, bool from_stock, settlement_t& tally) {
  // Items won are added to the held ones first, so they can cover what a unit carried before
  // anything is taken from the stock.
  for (const auto& tally_of : {&tally.other, &tally.loot}) {
    for (const auto& [id, count] : *tally_of) tally.held[id] += count;
  }
  for (const unit_dat_ptr& unit : user.all_units()) {
    if (!placed.contains(unit->race())) continue;
    // A copy, since erase_item_id changes the unit's items during the loop.
    const std::vector<int32_t> carried = unit->items();
    for (const int32_t id : carried) {
      // Each held item covers one carried item. If a unit carries two of an item and one is held,
      // the first stays; the second is replaced from the stock when allowed and available, else it
      // is erased.
      if (int32_t& held = tally.held[id]; held > 0) {
        --held;
      } else if (from_stock && user.item_counts(id).stock > 0) {
        adjust_item_count(id, user.item_entry(id), -1);
      } else {
        unit->erase_item_id(id);
      }
    }
  }
  // What remains after the units are covered goes to the user.
  for (const auto& [id, count] : tally.held) {
    if (id != 0 && count > 0) user.add_items(id, count);
  }
  tally.result.other = std::exchange(tally.other, {});
  tally.result.loot = std::exchange(tally.loot, {});
  tally.held.clear();
}

}  // namespace

void system_t::settle() {
  // The flag is cleared before the kind is tested, so a second call does nothing.
  if (!std::exchange(settlement_pending, false) || kind != initialize_kind::battle) return;
  phase::unit_result_t tally;
  units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) { unit->finish_battle(&tally); });
  user_dat_t& user = *user_data();
  record_defeats(unit_scores, user.record);
  reconcile_carried_items(user, placed_party, reconcile_items, settlement);
  // The status as it was decided; judging it here would decide a battle that ended undecided.
  if (core_t::result() != victory) return;
  if (map_level_record) {
    double exp = reward_override ? exp_reward : map_level_record->victory_exp;
    // For a variant with 400 victory experience and 50 pooled, the total is 400 * 0.25 + 50 = 150.
    // A unit with a factor of 0.5 then gains 150 * 2 * 0.5 = 150.
    if (variant) exp *= variant_victory_share;
    const double total = settlement.exp_pool + exp;
    for (const unit_dat_ptr& unit : user.all_units()) {
      if (!unit->is_present() || !placed_party.contains(unit->race())) continue;
      settlement_t::victory_entry_t& entry = settlement.result.victory[unit->race()];
      // The level must be taken before set_exp, so that the entry can show both levels. Units at
      // the cap get an entry too, without a gain.
      entry = {.unit_id = unit->race(), .level_before = unit->level()};
      if (unit->level() < get_level_cap()) {
        const auto factor = exp_factors.find(unit->race());
        const double share = factor != exp_factors.end() ? factor->second : get_config_float(exp_factor_start_id, 0.0f);
        entry.exp_gained = rounded_gain(total * victory_exp_factor * share);
        unit->set_exp(unit->exp() + entry.exp_gained);
      }
      entry.level_after = unit->level();
    }
  }
  const int32_t money = reward_override ? money_reward : (map_level_record ? map_level_record->victory_money : 0);
  settlement.result.money_gained = money + settlement.result.money_pool;
  // The sum is made in 64 bits so that it cannot overflow before the clamp. `money_gained` keeps
  // the full amount even when the clamp cuts what is stored.
  settlement.result.money_after = user.set_money(static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{user.money()} + settlement.result.money_gained, 0, user_dat_t::max_money)));
}

}  // namespace velmo::battle

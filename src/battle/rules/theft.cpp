/*
 * Robs the targets of an item or money and queues the text that reports it. allowed gives the
 * verdict on an attempt, from refusals first and a chance roll last. compute then uses the
 * victim's stolen state to pick money, an item or, for a player's failed attempt, the reason. Both
 * ways of taking write to the victim's item list, which is where that state is kept between
 * attempts.
 */
#include <algorithm>

#include "battle/hud/text_format.h"
#include "battle/rules/activeinf.h"
#include "battle/rules/battle_math.h"
#include "battle/rules/passives.h"
#include "battle/rules/streams.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "gamedata/config/config.h"
#include "gamedata/tables/experience.h"
#include "gamedata/text/text_table.h"
#include "platform/math/convert.h"

namespace velmo::battle::activeinf {
namespace {

namespace message {
constexpr int32_t took_item = 94;
constexpr int32_t took_from_player = 95;
constexpr int32_t recovered = 96;
constexpr int32_t own_item_back = 97;
constexpr int32_t nothing_left = 102;
constexpr int32_t took_money = 103;
constexpr int32_t hands_full = 104;
}  // namespace message

/// What a robbed list says: never robbed and empty, robbed of all, or something to take.
namespace stolen {
constexpr int32_t empty = -1;
constexpr int32_t spent = 0;
constexpr int32_t has_items = 1;
}  // namespace stolen

constexpr float default_money_factor = 1.0f;

bool hands_full(const unit::unit_t& thief) { return thief.items.entries().size() >= thief.items.capacity(); }

bool by_player(const work_t& actor) {
  const auto unit = actor.live_unit();
  return unit && unit->side == unit::side::player;
}

void tell(compute_one_t& one, std::string text) {
  one.bundle(reaction_code::theft).add(text_t{1, basic_string_t(std::move(text))});
}

int32_t item_message(unit::item_list_t::outcome_t outcome) {
  using enum unit::item_list_t::outcome_t;
  switch (outcome) {
    case from_player: return message::took_from_player;
    case recovered: return message::recovered;
    case own_item_back: return message::own_item_back;
    // The outcome nothing does not get here, since take_item returns before it asks for a message.
    default: return message::took_item;
  }
}

void take_money(work_t& actor, work_t& target, unit::unit_t& victim, compute_one_t& one) {
  // Without an experience table there is no price to look up, so the victim is marked as robbed
  // with no money and no text.
  if (load_bt_exp().empty()) {
    victim.items.mark_stolen();
    return;
  }
  const bt_exp_t& record = find_exp_info(target.logical->level);
  const int32_t worth = victim.flags & unit::flag::special ? record.defeat_money_scaled : record.defeat_money;
  const double factor = get_config_float(config_id::stolen_money_factor, default_money_factor);
  // A worth of 150 at a factor of 0.5 gives 75. The floor makes even a worth of 0 yield 1, so a
  // successful theft of money never reports nothing.
  const int32_t money = std::max(math::saturate(round_half_even(factor * worth)), 1);
  if (actor.logical->system) actor.logical->system->add_money(money);
  victim.items.mark_stolen();
  tell(one, format_bt_text(get_bt_text_entry(message::took_money), {money}));
  if (target.covers()) target.death_mark = -1;
}

void take_item(work_t& target, unit::unit_t& victim, unit::unit_t& thief, compute_one_t& one) {
  const auto [item_id, outcome] = victim.items.steal_random(thief.items);
  // The theft passed but produced no item: the victim is marked as robbed and no text appears.
  if (outcome == unit::item_list_t::outcome_t::nothing) {
    victim.items.mark_stolen();
    return;
  }
  if (target.covers()) target.death_mark = -1;
  const std::string_view name = get_bt_text(item_id);
  tell(one, format_bt_text(get_bt_text_entry(item_message(outcome)), {name}));
}

}  // namespace

verdict_t theft_t::allowed(work_t& actor, work_t& target, compute_one_t& one) const {
  const auto victim = target.live_unit();
  if (!victim) return {false, false};
  const int32_t state = victim->items.stolen_state();
  const auto thief = actor.live_unit();
  // A list that was empty from the start is open to the player alone, who gets money for it in
  // compute.
  if (state == stolen::empty && !by_player(actor)) return {false, false};
  if (state == stolen::spent) return {false, false};
  // Full hands matter only when there are items to take; money needs no slot.
  if (state == stolen::has_items && thief && hands_full(*thief)) return {false, false};
  if (const auto guards = records_of<passiveinf::antitheft_t>(target); !guards.empty()) {
    show_passive(one, reaction_code::antitheft, target, target, target, guards.front()->id);
    return {false, false};
  }
  const double chance = chance_[target.group_index()];
  // The roll comes last so that an attempt refused above draws nothing from the side's theft bags.
  return {stream(stream_t::theft, target.side()).test(chance), false};
}

bool theft_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  for (const work_ptr& entry : targets) {
    if (!entry) continue;
    work_t& target = *entry;
    const bool passed = evaluate_target(actor, target, one, polarity::bad, 0).pass;
    const auto victim = target.live_unit();
    const auto thief = actor.live_unit();
    if (!victim) continue;
    // The pass flag does not say why an attempt failed, so the reason is worked out again from the
    // state and the thief's hands. A failed roll or an antitheft passive matches neither text
    // below and stays without one.
    const int32_t state = victim->items.stolen_state();
    if (passed && state == stolen::empty && by_player(actor)) {
      take_money(actor, target, *victim, one);
    } else if (passed && thief) {
      take_item(target, *victim, *thief, one);
    } else if (!passed && by_player(actor)) {
      if (state == stolen::spent) tell(one, std::string(get_bt_text_entry(message::nothing_left).view()));
      if (state == stolen::has_items && thief && hands_full(*thief)) {
        tell(one, std::string(get_bt_text_entry(message::hands_full).view()));
      }
    }
  }
  return true;
}

}  // namespace velmo::battle::activeinf

/*
 * Decides whether a condition reaches a unit, and records what the staging shows of it.
 * action_passive_step runs a full course: a draw from the bags, then resistance_check and
 * reflection_check, and give_condition only if neither stopped it. reflection_check itself ends in
 * give_condition with the roles turned round. The checks read passives from the participant's
 * snapshot, while changes go to the live unit, and either may be absent. repair_passive_sum stands
 * apart and only gathers rates.
 */
#include "battle/rules/landing.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/passives.h"
#include "battle/rules/streams.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/immediate/singly.h"
#include "battle/unit/unit.h"

namespace velmo::battle::activeinf {
namespace {

constexpr uint32_t low_id_bits = 0xffffff;
constexpr int32_t low_id_sign = 0x800000;

/// The low 24 bits of an id read as a signed number: 1 or more for a plain condition, else a group.
int32_t plain_part(int32_t id) {
  const auto low = static_cast<int32_t>(static_cast<uint32_t>(id) & low_id_bits);
  // Sign extension from 24 bits, with the top byte dropped: 0x11000005 gives 5, and a low part of
  // 0xffffff gives 0xffffff - 0x1000000 = -1.
  return low >= low_id_sign ? low - 2 * low_id_sign : low;
}

bool nullification_matches(int32_t passive_condition, int32_t condition_id, const condition_record_t* record) {
  using namespace condition_group;
  // A plain condition is compared by its whole id, top byte included; the groups below look at
  // flags instead.
  if (plain_part(passive_condition) >= 1) return passive_condition == condition_id;
  if (passive_condition == all) return true;
  // The other groups need the record, so an unknown condition is matched only by its own id or by
  // `all`.
  if (!record) return false;
  switch (passive_condition) {
    case disabling: return record->has(condition_flag::disabling);
    case beneficial: return record->has(condition_flag::beneficial);
    case harmful: return record->has(condition_flag::harmful);
    default: return true;
  }
}

uint32_t battle_id_of(const work_t& participant) { return participant.logical ? participant.logical->battle_id : 0; }

}  // namespace

bool give_condition(work_t& receiver, const condition_record_t& record, const work_t& giver, int32_t extra_turns) {
  const auto unit = receiver.live_unit();
  if (!unit || !receiver.logical) return false;
  // A result of 0 means that no entry was made, and then the unit's snapshot stays valid. A giver
  // without a snapshot is entered with battle id 0.
  const bool added =
      unit->passives.add_condition(record, receiver.logical->rules_side, battle_id_of(giver), extra_turns) != 0;
  if (added) unit->invalidate_logical();
  return added;
}

void show_condition_effect(compute_one_t& one, int32_t code, const work_t& participant, int32_t condition_id) {
  // The kind is tested before bundle() is called, since bundle() creates an entry for the code
  // even if nothing is added.
  if (const int32_t kind = condition_effect_code(condition_id); kind != 0) {
    one.bundle(code).add(singly_t{participant.live_unit(), kind, 0});
  }
}

void show_condition_visual(compute_one_t& one, const work_t& participant, int32_t condition_id) {
  const auto unit = participant.live_unit();
  if (!unit) return;
  auto [wait, removed] = unit->attach_condition_effect(condition_id);
  // Either object may be null, because add_kept drops nulls.
  one.bundle(reaction_code::shown).add_kept(std::move(wait));
  one.bundle(reaction_code::shown).add_kept(std::move(removed));
}

bool landing_roll(int32_t condition_id, double chance, const work_t& target) {
  const condition_record_t* record = find_condition(condition_id);
  if (!record) return false;
  // NaN stands for "no chance given", so that an explicit chance of 0 keeps its meaning and does
  // not fall back to the record.
  const double landing = std::isnan(chance) ? record->chance[target.group_index()] : chance;
  return landing_bags(condition_id, target.side()).test(landing);
}

bool reflection_check(work_t& holder, work_t& giver, compute_one_t& one, const condition_record_t& record) {
  for (const auto* passive : records_of<passiveinf::revcondition_t>(holder)) {
    // Passives for other conditions are skipped before the test, so they use nothing from the
    // reflection stream.
    if (passive->condition != record.id) continue;
    if (!stream(stream_t::reflection, holder.side()).test(passive->chance[giver.group_index()])) continue;
    // The holder now counts as the giver. If the condition cannot be added, the next matching
    // passive gets its own test, and nothing is shown for this one.
    if (!give_condition(giver, record, holder, 0)) continue;
    one.bundle(reaction_code::reflected).add(lap_t{giver.live_unit(), holder.live_unit(), passive->id});
    request_condition_voice(giver, record.id);
    show_condition_effect(one, reaction_code::reflected, giver, record.id);
    note_passive(holder, passive->id);
    return true;
  }
  return false;
}

std::pair<bool, int32_t> resistance_check(work_t& holder, compute_one_t& one, int32_t condition_id,
                                          const condition_record_t* record, bool certain) {
  bool resisted = false;
  int32_t passive_id = 0;
  const bool harmful = record && record->has(condition_flag::harmful);
  if (harmful) {
    // The marker and raised anger stop harmful conditions without a draw, even when `certain` is
    // set; `certain` only skips the immunity test below. They name no passive, so the returned id
    // can stay 0.
    const bool untouchable = holder.logical && (holder.logical->flags & unit::flag::marker_untouchable);
    if (untouchable || holder.anger_raised) resisted = true;
  }
  if (harmful && !certain) {
    double chance = 0;
    for (const auto* passive : records_of<passiveinf::immunity_t>(holder)) {
      // Chances do not add up: passives with 0.2 and 0.3 give one test at 0.3. Negative adds have
      // no effect, since the maximum starts at 0.
      chance = std::max<double>(chance, passive->add);
      passive_id = passive->id;
    }
    if (chance != 0 && stream(stream_t::immunity, holder.side()).test(chance)) {
      resisted = true;
      show_passive(one, reaction_code::resisted, holder, holder, holder, passive_id);
    }
  }
  // Nullification applies to beneficial conditions too and regardless of `certain`. The loop does
  // not stop at the first match, so each matching passive is shown and the last one's id is
  // returned.
  for (const auto* passive : records_of<passiveinf::nullificate_t>(holder)) {
    if (!nullification_matches(passive->condition, condition_id, record)) continue;
    resisted = true;
    passive_id = passive->id;
    show_passive(one, reaction_code::resisted, holder, holder, holder, passive_id);
  }
  return {resisted, passive_id};
}

int32_t action_passive_step(work_t& giver, work_t& receiver, compute_one_t& one, bool answering) {
  int32_t reported = 0;
  bool acted = false;
  for (const auto* passive : records_of<passiveinf::actcondition_t>(giver)) {
    // With `answering` false only passives without the transfer flag take part, with true only
    // those that have it.
    if (passive->on_transfer != answering) continue;
    const condition_record_t* record = find_condition(passive->condition);
    if (!record) continue;
    // Every passive takes its outcome from the bags, also after another one acted.
    const bool success = action_passive_bags(passive->condition, receiver.side()).test(passive->add);
    if (!success || acted) continue;
    // Set before the outcome is known: if the condition then cannot be added, no later passive
    // takes over and 0 is returned.
    acted = true;
    const bool resisted = resistance_check(receiver, one, passive->condition, record, false).first;
    // Reflection is checked even after a resistance, so the giver can receive a condition that the
    // receiver also resisted. In both cases the condition is still reported, though the receiver
    // does not get it.
    const bool reflected = reflection_check(receiver, giver, one, *record);
    if (resisted || reflected) {
      reported = passive->condition;
      show_passive(one, reaction_code::action_passive, receiver, giver, giver, passive->id);
    } else if (give_condition(receiver, *record, giver, 0)) {
      reported = passive->condition;
      // Marks only a disabling condition that really was added, not one resisted or reflected.
      if (record->has(condition_flag::disabling)) receiver.status_landed = true;
      show_passive(one, reaction_code::action_passive, receiver, giver, giver, passive->id);
      request_condition_voice(receiver, passive->condition);
    }
  }
  return reported;
}

double repair_passive_sum(work_t& source, work_t& receiver, stat_t stat, compute_one_t& one, int32_t code) {
  std::vector<const passiveinf::repair_t*> collected;
  const auto collect = [&](work_t& holder, work_t& other, bool on_receiver) {
    for (const auto* passive : records_of<passiveinf::repair_t>(holder)) {
      if (passive->status != stat || passive->on_receiver != on_receiver) continue;
      // A passive is shown as soon as it matches, even if a larger one of the same param displaces
      // its add. Adds of 0.2, 0.3 and -0.1 under one param yield 0.3 - 0.1 = 0.2, yet all three
      // are shown.
      collected.push_back(passive);
      show_passive(one, code, holder, other, holder, passive->id);
    }
  };
  collect(source, receiver, false);
  collect(receiver, source, true);
  return grouped_extremes(collected);
}

}  // namespace velmo::battle::activeinf

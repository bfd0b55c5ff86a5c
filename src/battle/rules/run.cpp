/*
 * Carries one action from its target list to its visible result. Protectors first replace the
 * targets they cover, then the effects run in list order and leave their changes in the shared
 * work entries. The summaries turn those changes into figures, miss marks and voice requests, and
 * only then are the voices gathered and the experience granted. The order matters: effects must
 * see the replaced targets, and the summaries can still request voices.
 */
#include "battle/rules/run.h"

#include <algorithm>
#include <cmath>

#include "base/settings/options.h"
#include "battle/rules/battle_math.h"
#include "battle/rules/figures.h"
#include "battle/rules/passives.h"
#include "battle/rules/streams.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/immediate/singly.h"
#include "battle/staging/motion/container.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "gamedata/config/config.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/stats/saturating.h"
#include "gamedata/tables/experience.h"
#include "platform/math/convert.h"
#include "vlib/random/shuffle.h"

namespace velmo::battle::activeinf {
namespace {

namespace voice {
constexpr int32_t defeated_one = 4;
constexpr int32_t pain = 5;
constexpr int32_t heavy_pain = 6;
constexpr int32_t in_danger = 7;
constexpr int32_t missed = 9;
}  // namespace voice

constexpr float default_heavy_hit_share = 0.3f;
constexpr double danger_share = 0.25;

// --- Cover ---

/// Whether some effect of the list is one that a protector takes for the unit it covers.
bool coverable(const activeinf_list_t& effects) {
  return std::ranges::any_of(effects, [](const activeinf_ptr& effect) {
    if (dynamic_cast<const attack_t*>(effect.get()) || dynamic_cast<const theft_t*>(effect.get())) return true;
    const auto* adding = dynamic_cast<const add_condition_t*>(effect.get());
    // An effect that adds no condition, or one whose condition has no record, leaves this null and
    // does not call for cover.
    const condition_record_t* record = adding ? find_condition(adding->condition_id()) : nullptr;
    return record && record->has(condition_flag::harmful);
  });
}

/// A unit of the battle that may step in: alive, and not on its way somewhere.
std::shared_ptr<unit::unit_t> find_unit_by_id(unit::units_t& units, uint32_t id) {
  return units.find_if([id](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->battle_id != id || !unit_alive(*unit)) return false;
    return !unit->motions() || unit->motions()->finished();
  });
}

void take_place_of(work_t& protector, const work_t& covered, const std::shared_ptr<unit::unit_t>& covered_unit) {
  // The slot keeps the covered unit's id, handle and cell, since its own entry is about to leave
  // the target list.
  protector.cover_slot = {static_cast<int32_t>(covered.logical->battle_id), covered_unit, covered.target_cell()};
}

/// Lets the first willing protector of the target take its place in the list.
void find_protector(const work_t& actor, work_list_t& targets, size_t index) {
  const work_ptr covered = targets[index];
  const auto covered_unit = covered->live_unit();
  std::vector<uint32_t> protectors = covered_unit->passives.condition_sources();
  // The first protector that fits wins, so without the shuffle the same one would step in every
  // time several are able to.
  shuffle(protectors, cover_generator());
  const uint32_t actor_id = actor.logical ? actor.logical->battle_id : 0;
  for (const uint32_t id : protectors) {
    if (id == actor_id) continue;
    // A protector that is itself a target keeps its one work entry: if B covers A, the list {A, B}
    // becomes {B, B}, and both shares of the action land on the same running hp. A second entry
    // for B would start again from B's untouched values.
    const auto among_targets = std::ranges::find_if(
        targets, [id](const work_ptr& t) { return t && t->logical && t->logical->battle_id == id; });
    if (among_targets != targets.end()) {
      // New protectors are put into the list as well, so this test limits a unit to covering one
      // other per action.
      if ((*among_targets)->covers()) continue;
      take_place_of(**among_targets, *covered, covered_unit);
      targets[index] = *among_targets;
      return;
    }
    const auto unit = covered_unit->units ? find_unit_by_id(*covered_unit->units, id) : nullptr;
    if (!unit) continue;
    const work_ptr protector = make_work(unit);
    take_place_of(*protector, *covered, covered_unit);
    targets[index] = protector;
    return;
  }
}

void cover_step(const work_t& actor, const activeinf_list_t& effects, work_list_t& targets, const compute_one_t& one) {
  if (!one.skill || !one.skill->has(skill_flag::targets_opponents) || one.skill->has(skill_flag::targets_cells)) return;
  if (!coverable(effects)) return;
  // Entries are replaced in place, hence the index. An entry that already covers somebody is
  // skipped, so a protector is not covered in its turn.
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i] && !targets[i]->covers() && targets[i]->live_unit()) find_protector(actor, targets, i);
  }
}

// --- Figures ---

void show_figure(compute_one_t& one, work_t& participant, int32_t kind, int64_t value, int32_t& figures) {
  // The sign carries the critical mark: 250 is sent as 250 for a plain result and as -250 for a
  // critical one. The value must therefore arrive without a sign of its own, which is why
  // show_stat negates losses.
  const int32_t shown = capped_figure(value);
  const int32_t code = figures == 0 ? reaction_code::first_figure : reaction_code::second_figure;
  one.bundle(code).add(singly_t{participant.live_unit(), kind, participant.critical ? -shown : shown});
  ++figures;
}

/// The change of one stat as the figure shows it: the sum of the changes, unless the running value tells otherwise.
/// Each value stops at the ends of the 32-bit range, beyond every figure shown, so that the difference stays exact.
int64_t shown_change(float delta, float running, float start) {
  const int64_t d = math::saturate(delta);
  const int64_t e = int64_t{math::saturate(running)} - math::saturate(start);
  // A gap of 0 or 1 shows the difference of the running values, a wider one the summed changes: d
  // = -30 with e = -31 shows -31, but d = -30 with e = -50 shows -30.
  return std::llabs(d - e) >= 2 ? d : e;
}

void show_stat(compute_one_t& one, work_t& participant, stat_t stat, int32_t& figures) {
  const bool hp = stat == stat_t::hp;
  const int64_t change = hp ? shown_change(participant.hp_delta, participant.hp, participant.start_hp)
                            : shown_change(participant.mp_delta, participant.mp, participant.start_mp);
  const int32_t gain = hp ? immediate_kind::hp_gain : immediate_kind::mp_gain;
  const int32_t loss = hp ? immediate_kind::hp_loss : immediate_kind::mp_loss;
  if (change < 0) return show_figure(one, participant, loss, -change, figures);
  if (change > 0) return show_figure(one, participant, gain, change, figures);
  // A change of 0 is shown only for the participant's first_stat. That figure 0 also raises the
  // counter, so summarize_participant adds no miss mark to a hit that changed nothing.
  if (participant.first_stat != static_cast<int32_t>(stat)) return;
  if (participant.polarity == polarity::good) show_figure(one, participant, gain, 0, figures);
  if (participant.polarity == polarity::bad) show_figure(one, participant, loss, 0, figures);
}

void show_pain(compute_one_t& one, work_t& participant) {
  const double maximum = participant.logical ? participant.logical->stats.hp : 0;
  // With a share of 0.3 and 1000 maximum hp, a loss of 300 or more is heavy. Without a logical
  // unit the threshold is 0, so a loss of any size counts as heavy.
  const double heavy = get_config_float(config_id::heavy_hit_share, default_heavy_hit_share) * maximum;
  const bool hurt = participant.critical || participant.start_hp - participant.hp >= heavy;
  one.bundle(reaction_code::shown)
      .add(usered_reaction_t<voice_id>{participant.live_unit(), hurt ? voice::heavy_pain : voice::pain});
}

// --- Voices and experience ---

void sort_unique(std::vector<voice_request_t>& voices) {
  const auto key = [](const voice_request_t& v) { return std::pair(v.character, v.kind); };
  // Sorting by the same key comes first because unique drops only neighbouring repeats. What
  // remains is one request per character and kind.
  std::ranges::sort(voices, {}, key);
  const auto repeats = std::ranges::unique(voices, {}, key);
  voices.erase(repeats.begin(), repeats.end());
}

void gather_voices(compute_one_t& one, work_t& actor, const work_list_t& targets) {
  std::vector<voice_request_t> voices;
  for (const work_ptr& target : targets) {
    if (target) voices.insert(voices.end(), target->voice_requests.begin(), target->voice_requests.end());
  }
  // The targets' requests are merged into a single entry, placed before the actor's own.
  sort_unique(voices);
  if (!voices.empty()) one.bundle(reaction_code::speech).add(speaks_t{voices});
  sort_unique(actor.voice_requests);
  if (!actor.voice_requests.empty()) one.bundle(reaction_code::speech).add(speaks_t{actor.voice_requests});
}

void grant_experience(work_t& actor, const compute_one_t& one) {
  const auto unit = actor.live_unit();
  // A skill with neither base nor rate must leave here, because the gain further down is raised to
  // at least 1.
  if (!one.skill || (one.skill->exp_base == 0 && one.skill->exp_rate == 0) || !unit) return;
  if (unit->system) unit->system->user_data();
  if (actor.level >= get_level_cap() || unit->side != unit::side::player) return;
  // The rate applies to the experience between this level and the next: with 1000 and 1500 as the
  // two marks, a rate of 0.02 and a base of 5 give 500 * 0.02 + 5 = 15. The cap test above keeps
  // level + 1 from passing the cap.
  const double span = static_cast<double>(get_exp_for_level(actor.level + 1)) - get_exp_for_level(actor.level);
  const int32_t gain = std::max(math::saturate(round_half_even(span * one.skill->exp_rate + one.skill->exp_base)), 1);
  if (unit->flags & unit::flag::main_party && unit->data) {
    unit->data->set_exp(saturating_add(unit->data->exp(), gain));
    // The experience behind the logical unit has just changed, so the snapshot is invalidated
    // before it is read again. The actor then carries the new level, which the cap test uses if it
    // gains again.
    unit->invalidate_logical();
    const auto renewed = unit->logical();
    actor.level = renewed->level;
    actor.experience = renewed->exp;
  } else if (unit->system) {
    unit->system->settlement.exp_pool = saturating_add(unit->system->settlement.exp_pool, gain);
  }
}

}  // namespace

void summarize_participant(compute_one_t& one, bool& missed, work_t& participant) {
  int32_t figures = 0;
  if (participant.affected) {
    // Hp goes before mp, so the hp change takes the first figure and mp the second when both show.
    show_stat(one, participant, stat_t::hp, figures);
    if (participant.polarity == polarity::bad) show_pain(one, participant);
    show_stat(one, participant, stat_t::mp, figures);
  }
  if (participant.polarity != polarity::bad) return;
  // An effect that hit and affected the unit without moving hp or mp, such as one that only adds a
  // condition, shows no figure and is still no miss.
  if (figures == 0 && !(participant.hit && participant.affected)) {
    one.bundle(reaction_code::miss).add(singly_t{participant.live_unit(), immediate_kind::miss, 0});
    missed = true;
  }
  if (participant.dead || !participant.logical || !participant.logical->alive) return;
  const double maximum = participant.logical->stats.hp;
  // Only the crossing counts: with 1000 maximum hp, falling from 300 to 200 requests the voice,
  // while falling from 200 to 100 does not, as the unit was in danger already.
  if (participant.hp / maximum <= danger_share && participant.start_hp / maximum > danger_share) {
    request_voice(participant, voice::in_danger);
  }
}

bool run_skill_effects(work_t& actor, const activeinf_list_t& effects, work_list_t& targets, compute_one_t& one) {
  cover_step(actor, effects, targets, one);

  // The skill's element wins unless it is own_element; then, or without a skill, the actor's
  // element is used, and 0 if the actor has no logical unit.
  const int32_t element = one.skill && one.skill->element != own_element ? one.skill->element
                          : actor.logical                                ? actor.logical->element
                                                                         : 0;
  actor.action_element = element;
  for (const work_ptr& target : targets) {
    if (target) target->action_element = element;
  }

  bool computed = false;
  for (const activeinf_ptr& effect : effects) {
    // The call stands left of the || on purpose: the other way round, the first effect that
    // computed would keep all later ones from running.
    computed = effect->compute(actor, targets, one) || computed;
    ++one.effects_run;
  }

  bool missed = false;
  bool died = false;
  bool any_target = false;
  for (const work_ptr& target : targets) {
    if (!target) continue;
    any_target = true;
    // Targets are summarized before the actor, because their deaths and misses decide which voices
    // the actor requests below.
    summarize_participant(one, missed, *target);
    died = died || target->dead;
  }
  // With no target to carry the miss mark the actor shows it, unless the action did the actor
  // itself some good, as a successful summon does.
  if (!any_target && !missed && (!actor.affected || actor.polarity != polarity::good)) {
    one.bundle(reaction_code::miss).add(singly_t{actor.live_unit(), immediate_kind::miss, 0});
    missed = true;
  }
  if ((died || missed) && actor.live_unit() && actor.logical) {
    if (died && actor.logical->can_voice(voice::defeated_one)) {
      actor.voice_requests.push_back({actor.voice_key(), voice::defeated_one});
    }
    if (missed && actor.logical->can_voice(voice::missed)) {
      actor.voice_requests.push_back({actor.voice_key(), voice::missed});
    }
  }

  // This comes after the actor's voice requests, so a miss that the actor shows for itself here
  // does not make it speak the missed line.
  summarize_participant(one, missed, actor);
  gather_voices(one, actor, targets);
  grant_experience(actor, one);
  return computed;
}

double reaction_wait_time(const reaction_bundle_t& bundle) {
  constexpr double summon_wait = 0.75;
  constexpr double passive_wait = 0.5;
  constexpr double effect_wait = 0.3;
  constexpr double voice_share = 0.8;
  double wait = 0;
  // The kinds are ranked, not added: a bundle with both a call and a passive waits 0.75, not 1.25.
  // Effect names count only while sound is on.
  if (!bundle.calls.empty()) {
    wait = summon_wait;
  } else if (!bundle.passives.empty() || !bundle.immediates.empty()) {
    wait = passive_wait;
  } else if (!bundle.effect_names.empty() && SoundVolume > 0) {
    wait = effect_wait;
  }

  double longest = 0;
  for (const auto& voice : bundle.voices) {
    const auto& unit = voice->participant;
    if (!unit || unit->unit_id == 0 || voice->value == 0 || VoiceVolume < 1) continue;
    const sound::voice_candidate_t candidate{static_cast<uint16_t>(unit->unit_id), voice->value};
    longest = std::max(longest, sound::voices_length({&candidate, 1}));
  }
  for (const auto& speaks : bundle.speaks) longest = std::max(longest, sound::voices_length(speaks->voices));
  // Voices may overlap the next step by a fifth of their length: a passive with a voice of 2
  // seconds waits max(0.5, 1.6) = 1.6.
  return std::max(wait, voice_share * longest);
}

}  // namespace velmo::battle::activeinf

/*
 * Carries out an actor's attack on a list of targets, from the evasion tests to the HP or MP lost,
 * drained back and retorted. compute sends each target through hit_target, which evaluates the
 * hit, works out an amount, changes the target's stat and then lets the drains and after_hit
 * follow. Gains and losses of the actor gather in one attack_totals_t and are shown after the last
 * target. forced_critical_ carries the current target's critical roll from hit_target to
 * target_state, so it has to be set before evaluate. Moving or skipping a roll changes what later
 * rolls draw from the same stream.
 */
#include <algorithm>
#include <cmath>

#include "battle/grid/grid.h"
#include "battle/grid/search.h"
#include "battle/rules/activeinf.h"
#include "battle/rules/battle_math.h"
#include "battle/rules/element.h"
#include "battle/rules/figures.h"
#include "battle/rules/landing.h"
#include "battle/rules/passives.h"
#include "battle/rules/streams.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/immediate/singly.h"
#include "battle/unit/unit.h"
#include "gamedata/config/config.h"
#include "gamedata/tables/difficulties.h"
#include "platform/math/convert.h"
#include "script/variables/variables.h"

namespace velmo::battle::activeinf {

/// What one attack runs up on the actor over all its targets. Each part added stops at the ends of the 32-bit range,
/// beyond every figure shown, so that the sums cannot overflow.
struct attack_totals_t {
  int64_t drained_hp = 0;
  int64_t drained_mp = 0;
  int64_t retorted_hp = 0;
  // Set even when the gain is 0, so that a drain that gave nothing still shows a figure while an
  // attack without a drain shows none.
  bool drained_hp_set = false;
  bool drained_mp_set = false;
  bool retorted_set = false;
};

namespace {

namespace mode {
constexpr int32_t against_harmed = 1;
constexpr int32_t drain_hp = 2;
constexpr int32_t drain_mp = 3;
constexpr int32_t forced_critical = 4;
// Skips the victim's damage passives with a negative add, so that none of them lowers the damage.
constexpr int32_t pierce = 5;
// Heals the targets flagged healed_by_reversal; from any other target the attack takes the stat
// away as usual.
constexpr int32_t reversal = 6;
}  // namespace mode

constexpr int32_t weakened_unit = 10;
constexpr const char* weakness_variable = "OrvessanWeak";

constexpr int32_t exposed_condition = 0x11000003;
constexpr int32_t anger_condition = 0x11000106;
constexpr int32_t spent_after_attack = 0x11000103;  ///< A condition that the actor's next attack uses up.
// The top byte of a condition's id: 0x11000003 >> 24 is 0x11. target_state uses it to tell an
// evasion that comes from a condition.
constexpr uint32_t condition_family = 0x11;
constexpr const char* drain_effect = "ef103";

namespace stochastic_moment {
constexpr int32_t basic_hit = 1;
constexpr int32_t any_hit = 2;
}  // namespace stochastic_moment

constexpr float default_critical_bonus = 0.5f;
constexpr float default_exposed_bonus = 0.25f;
constexpr float default_jitter = 0.05f;
constexpr float default_weakness_factor = 1.0f;

bool is_side_one(const work_t& participant) { return participant.side() == unit::side::player; }

// The live unit's flags win over the logical ones, which serve only when there is no live unit;
// with neither, no flag is set.
uint32_t unit_flags(const work_t& participant) {
  if (const auto unit = participant.live_unit()) return unit->flags;
  return participant.logical ? participant.logical->flags : 0;
}

// Gives 1 or 2 only for a live actor of the one unit id and a variable at exactly that value. All
// else is 0, which leaves the amount unscaled in hit_target.
int32_t weakness_case(const work_t& actor) {
  if (!actor.live_unit() || !actor.logical || actor.logical->unit_id != weakened_unit) return 0;
  const int32_t value = GetVar(weakness_variable);
  return value == 1 || value == 2 ? value : 0;
}

bool flies(const work_t& participant) {
  return participant.logical && participant.logical->move.jump == move_power_t::flying_jump;
}

/// The terrain of a cell; outside the grid there is none.
int32_t terrain_of(grid::grid_i cell) { return grid::is_inside(cell) ? grid::terrain_at(cell) : 0; }

// Returns a reference that hit_target writes through. For a stat other than HP and MP it is the
// caller's scratch, so the same arithmetic runs without touching those two values.
float& stat_of(work_t& participant, int32_t stat, float& scratch) {
  if (stat == static_cast<int32_t>(stat_t::hp)) return participant.hp;
  if (stat == static_cast<int32_t>(stat_t::mp)) return participant.mp;
  return scratch;
}

// Null for any other stat, so the caller has to test it before adding to the running change.
float* delta_of(work_t& participant, int32_t stat) {
  if (stat == static_cast<int32_t>(stat_t::hp)) return &participant.hp_delta;
  if (stat == static_cast<int32_t>(stat_t::mp)) return &participant.mp_delta;
  return nullptr;
}

/// Cures the conditions of the target's stochastic passives of that moment whose roll succeeds.
void roll_stochastic_cures(work_t& target, compute_one_t& one, int32_t moment) {
  const auto unit = target.live_unit();
  if (!unit) return;
  // The ids are gathered before anything is cured, since cure and invalidate_logical change the
  // unit whose records are being walked.
  std::vector<int32_t> cured;
  for (const auto* passive : records_of<passiveinf::stochastic_t>(target)) {
    if (passive->moment == moment && unit->passives.bags.test(passive->add)) cured.push_back(passive->id);
  }
  for (const int32_t id : cured) {
    unit->passives.cure(id);
    unit->invalidate_logical();
    show_condition_visual(one, target, id);
  }
}

/// One drain: into which stat, at which rate, from the target's value before and after the hit.
struct drain_t {
  stat_t stat = stat_t::hp;
  double rate = 0;
  float before = 0;
  float after = 0;
  // The hit's final amount, which decides whether drain grants at least 1.
  double amount = 0;
  // Lets the difficulty's repair modifier apply, which drain does only for HP gained by side one.
  bool with_difficulty = true;
  attack_totals_t* totals = nullptr;
};

/// The damage passives of the attacker for this power and of the victim against any, by grouped extremes.
double damage_passive_sum(const attack_t& attack, work_t& attacker, work_t& victim, compute_one_t& one, int32_t code) {
  std::vector<const passiveinf::damage_t*> collected;
  const auto stat = static_cast<stat_t>(attack.target_stat());
  for (const auto* passive : records_of<passiveinf::damage_t>(attacker)) {
    // On the attacker's side a passive counts only for its own nonzero power kind; on the victim's
    // side below only kind 0 counts.
    if (passive->status == stat && passive->power_kind != 0 && passive->power_kind == attack.power_kind()) {
      collected.push_back(passive);
      show_passive(one, code, attacker, victim, attacker, passive->id);
    }
  }
  for (const auto* passive : records_of<passiveinf::damage_t>(victim)) {
    if (passive->status != stat || passive->power_kind != 0) continue;
    if (attack.mode() == mode::pierce && passive->add < 0) continue;
    collected.push_back(passive);
    show_passive(one, code, victim, attacker, victim, passive->id);
  }
  return grouped_extremes(collected);
}

/// The amount of one hit before the weakness, with every term of both rates.
double amount_on(const attack_t& attack, work_t& actor, work_t& target, compute_one_t& one) {
  const bool on_hp = attack.target_stat() == static_cast<int32_t>(stat_t::hp);
  const grid::grid_i actor_cell = actor.target_cell();
  const grid::grid_i target_cell = target.target_cell();

  const element_modifiers_t elements(actor.logical->element, target.logical->element, terrain_of(actor_cell),
                                     terrain_of(target_cell), flies(target), one.skill);
  double resistance = 0;
  // A resistance passive's add enters the rate with its sign, so a negative one lowers the damage.
  if (elements.element != 0) {
    for (const auto* passive : records_of<passiveinf::resistance_t>(target)) {
      if (passive->element == elements.element) resistance += passive->add;
    }
  }
  // The mode is tested first, so a forced critical, already rolled in hit_target, draws no second
  // roll here.
  const bool critical = attack.mode() == mode::forced_critical ||
                        attack.roll_critical(actor, target, one, stream(stream_t::attack_critical, actor.side()));
  const double critical_bonus = critical ? get_config_float(config_id::critical_bonus, default_critical_bonus) : 0;
  const double exposed = holds_source(target, exposed_condition)
                             ? get_config_float(config_id::exposed_target_bonus, default_exposed_bonus)
                             : 0;
  double height = 0;
  // The actor has to stand strictly higher; on level ground these passives add nothing.
  if (one.skill && one.skill->has(skill_flag::height_advantage) &&
      grid::height_level(actor_cell) > grid::height_level(target_cell)) {
    for (const auto* passive : records_of<passiveinf::likehigh_t>(actor)) height += passive->add;
  }
  // Power kinds below 3 draw nothing from the jitter generator.
  const double jitter =
      attack.power_kind() >= 3 ? uniform_jitter(get_config_float(config_id::damage_jitter, default_jitter)) : 0;
  const double passives = damage_passive_sum(attack, actor, target, one, reaction_code::shown);
  const double harmed = attack.mode() == mode::against_harmed &&
                                holds_condition_flags(target, condition_flag::grouped | condition_flag::harmful)
                            ? attack.mode_rate()
                            : 0;
  const bt_difficulty_t& difficulty = current_difficulty_info();
  // The two difficulty terms are independent: a side-one actor hitting a side-one target gets
  // both, and damage to MP gets neither.
  const double by_player = on_hp && is_side_one(actor) ? difficulty.player_attack_modifier : 0;
  const double on_player = on_hp && is_side_one(target) ? difficulty.player_damage_modifier : 0;

  const double b = elements.first + resistance + critical_bonus + exposed + height + jitter;
  const double a = elements.second + passives + harmed + by_player + on_player;
  // Terms within a rate add up, and the two rates multiply. With a raw amount of 100, b = 0.5 +
  // 0.25 and a = 0.1, the result is 1.1 × 1.75 × 100 = 192.5.
  const double amount = (a + 1) * ((b + 1) * attack.raw_amount(actor, target, true));
  // A rate below -1 can make the product negative, which would turn the damage into a gain.
  return std::max(amount, 0.0);
}

/// Gives the actor back part of what the hit took.
void drain(const attack_t& attack, work_t& actor, work_t& target, compute_one_t& one, const drain_t& how) {
  // Negative when the hit healed the target; the lower bound on the gain below then keeps the
  // actor from losing anything.
  const int64_t dealt = int64_t{math::saturate(how.before)} - math::saturate(how.after);
  const double repair = repair_passive_sum(target, actor, how.stat, one, reaction_code::drain_repair);
  double difficulty = 0;
  if (how.with_difficulty && how.stat == stat_t::hp && is_side_one(actor)) {
    const bt_difficulty_t& record = current_difficulty_info();
    // The modifier is chosen by the stat that the attack took, not by the one being refilled.
    if (attack.target_stat() == static_cast<int32_t>(stat_t::hp)) difficulty = record.hp_repair_modifier;
    if (attack.target_stat() == static_cast<int32_t>(stat_t::mp)) difficulty = record.mp_repair_modifier;
  }
  double gain = std::floor(static_cast<double>(dealt) * how.rate * (difficulty + repair + 1));
  // A hit of at least 1 gives back at least 1: without modifiers, 7 taken at a rate of 0.1 floors
  // to 0 and becomes 1.
  gain = std::max(gain, how.amount >= 1 ? 1.0 : 0.0);
  if (how.stat == stat_t::hp) {
    actor.hp = static_cast<float>(actor.hp + gain);
    how.totals->drained_hp += math::saturate(gain);
    how.totals->drained_hp_set = true;
  } else {
    actor.mp = static_cast<float>(actor.mp + gain);
    how.totals->drained_mp += math::saturate(gain);
    how.totals->drained_mp_set = true;
  }
  actor.affected = true;
}

/// Each retort passive of the target makes the actor lose a share of its maximum HP.
void retort(const attack_t& attack, work_t& actor, work_t& target, compute_one_t& one, attack_totals_t& totals) {
  for (const auto* passive : records_of<passiveinf::retort_t>(target)) {
    // Tested again for each passive, so that a retort that fells the actor ends the series.
    if (actor.hp < 1) return;
    // The roles are swapped: the target strikes back, so its passives count as the attacker's and
    // the actor's as the victim's. The power kind, stat and mode of the original attack still
    // select them.
    const double strengthened = damage_passive_sum(attack, target, actor, one, reaction_code::retort_damage);
    const bt_difficulty_t& difficulty = current_difficulty_info();
    const double by_player = is_side_one(target) ? difficulty.player_attack_modifier : 0;
    const double on_player = is_side_one(actor) ? difficulty.player_damage_modifier : 0;
    const double share = passive->rate[actor.group_index()];
    // With a maximum HP of 200, a share of 0.25 and terms adding up to 0.5, the loss is floor(200
    // × 0.25 × 1.5) = 75.
    double amount =
        std::floor(static_cast<double>(actor.logical->stats.hp) * share * (1 + strengthened + by_player + on_player));
    amount = std::max(amount, 1.0);
    // Has to come after the minimum of 1, so that an untouchable actor loses nothing.
    if (unit_flags(actor) & unit::flag::marker_untouchable) amount = 0;
    actor.hp = static_cast<float>(actor.hp - amount);
    actor.affected = true;
    if (actor.first_stat == 0) actor.first_stat = static_cast<int32_t>(stat_t::hp);
    if (actor.hp < 1) actor.dead = true;
    one.bundle(reaction_code::retort).add(lap_t{actor.live_unit(), target.live_unit(), passive->id});
    one.bundle(reaction_code::retort).add_effect_name(passive->effect);
    totals.retorted_hp += math::saturate(amount);
    totals.retorted_set = true;
  }
}

/// The drains of the actor's transfer passives and of the drain modes, while the actor stands.
void drain_into_actor(const attack_t& attack, work_t& actor, work_t& target, compute_one_t& one, drain_t how) {
  // An actor felled by the retort of an earlier target drains nothing from the later ones.
  if (actor.hp < 1) return;
  const bool on_hp = attack.target_stat() == static_cast<int32_t>(stat_t::hp);
  if (one.skill && one.skill->has(skill_flag::contact)) {
    const int32_t code = on_hp ? reaction_code::drained_hp : reaction_code::drained_mp;
    for (const auto* passive : records_of<passiveinf::transfer_t>(actor)) {
      show_passive(one, code, actor, actor, actor, passive->id);
      one.bundle(code).add_effect_name(passive->effect);
      // Only the stat, rate and difficulty switch are overwritten. The values before and after
      // stay those of the hit, so each passive drains from the same full loss and not from what
      // the previous one left.
      how.stat = static_cast<stat_t>(attack.target_stat());
      how.rate = passive->scale;
      how.with_difficulty = true;
      drain(attack, actor, target, one, how);
    }
  }
  if (attack.mode() == mode::drain_hp || attack.mode() == mode::drain_mp) {
    const bool into_hp = attack.mode() == mode::drain_hp;
    how.stat = into_hp ? stat_t::hp : stat_t::mp;
    // The drain uses the size of the rate, and its sign only chooses the effect: -0.3 drains at
    // 0.3 and also adds the named effect below.
    how.rate = std::abs(attack.mode_rate());
    how.with_difficulty = into_hp;
    drain(attack, actor, target, one, how);
    if (attack.mode_rate() < 0) {
      one.bundle(into_hp ? reaction_code::drained_hp : reaction_code::drained_mp).add_effect_name(drain_effect);
    }
  }
}

/// The passives that a hit on HP sets off between the target and the actor.
void answer_hit_on_hp(const attack_t& attack, work_t& actor, work_t& target, compute_one_t& one,
                      attack_totals_t& totals) {
  // This moment is rolled for any skill or none; everything after the next line needs a basic
  // skill.
  roll_stochastic_cures(target, one, stochastic_moment::any_hit);
  if (!one.skill || !one.skill->has(skill_flag::basic)) return;
  roll_stochastic_cures(target, one, stochastic_moment::basic_hit);
  if (const int32_t given = action_passive_step(actor, target, one, false)) {
    show_condition_effect(one, reaction_code::action_passive, target, given);
  }
  // The actor's own action passive has had its turn by now; a fallen actor gets neither an answer
  // nor a retort.
  if (actor.hp < 1) return;
  if (one.skill->has(skill_flag::contact)) {
    if (const int32_t answered = action_passive_step(target, actor, one, true)) {
      show_condition_effect(one, reaction_code::action_passive, actor, answered);
    }
  }
  retort(attack, actor, target, one, totals);
}

/// Raises the target's anger by the share of its maximum that the hit took.
void raise_anger(work_t& actor, work_t& target, double amount) {
  const auto unit = target.live_unit();
  if (!unit || target.covers() || holds_source(target, anger_condition)) return;
  if (!records_of<passiveinf::noangry_t>(target).empty()) return;
  const double maximum = target.logical->stats.hp;
  if (maximum <= 0) return;
  // The gain is a fraction of the maximum: 50 lost out of 200 HP is 0.25.
  const bool burst = unit->gain_anger(static_cast<float>(amount / maximum), 0);
  // Needed before update_anger_condition, which reads unit->logical() and should see the new
  // anger. The condition set there makes the logical state stale again, hence the second call.
  unit->invalidate_logical();
  if (!burst) return;
  target.anger_raised = true;
  unit->update_anger_condition(actor.logical ? actor.logical->battle_id : 0, *unit->logical());
  unit->invalidate_logical();
}

// Shows one figure of each kind for the whole attack: drains of 12 and 8 HP from two targets
// appear as a single 20.
void show_actor_totals(work_t& actor, compute_one_t& one, const attack_totals_t& totals) {
  const auto unit = actor.live_unit();
  if (totals.drained_hp_set) {
    one.bundle(reaction_code::drained_hp)
        .add(singly_t{unit, immediate_kind::hp_gain, capped_figure(totals.drained_hp)});
  }
  if (totals.drained_mp_set) {
    one.bundle(reaction_code::drained_mp)
        .add(singly_t{unit, immediate_kind::mp_gain, capped_figure(totals.drained_mp)});
  }
  if (totals.retorted_set) {
    one.bundle(reaction_code::retort).add(singly_t{unit, immediate_kind::hp_loss, capped_figure(totals.retorted_hp)});
  }
}

// Called once after the last target, so the condition stays in place for the whole attack. It goes
// even when no target was hit.
void use_up_spent_condition(work_t& actor, compute_one_t& one) {
  const auto unit = actor.live_unit();
  if (!unit) return;
  unit->passives.remove(spent_after_attack);
  unit->invalidate_logical();
  show_condition_visual(one, actor, spent_after_attack);
}

}  // namespace

attack_t::attack_t(const attack_parameters_t& parameters)
    : standard_t(static_cast<int32_t>(effect_code_t::attack), parameters),
      mode_(static_cast<int32_t>(parameters.mode)),
      mode_rate_(parameters.mode_rate) {}

bool attack_t::is_reversed() const { return mode_ == mode::reversal; }

// In the forced-critical mode the mode rate is added to the chance: 0.2 from the base and 0.3 from
// the mode give 0.5.
std::pair<double, int32_t> attack_t::critical_chance(work_t& actor, work_t& target) const {
  auto [chance, passive_id] = standard_t::critical_chance(actor, target);
  if (mode_ == mode::forced_critical) chance += mode_rate_;
  return {chance, passive_id};
}

// Runs its tests in a fixed order and returns at the first refusal, so a failed forced critical
// neither uses up an evasion nor draws a miss roll.
verdict_t attack_t::target_state(work_t&, work_t& target, compute_one_t& one) const {
  constexpr verdict_t fails{false, false};
  constexpr verdict_t blocked{false, true};
  if (target.dead || !target.logical || !target.logical->alive) return fails;
  if (mode_ == mode::forced_critical && forced_critical_ == -1) return blocked;

  if (const auto evaders = records_of<passiveinf::evade_one_t>(target); !evaders.empty()) {
    // Only the first evasion passive answers a hit. If it comes from a condition it is cured
    // below, which uses it up; one from another source stays.
    const auto* evader = evaders.front();
    one.bundle(reaction_code::shown).add_effect_name(evader->effect);
    target.passive_evaded = true;
    const auto unit = target.live_unit();
    if (unit && static_cast<uint32_t>(evader->id) >> 24 == condition_family) {
      unit->passives.cure(evader->id);
      unit->invalidate_logical();
    }
    return blocked;
  }

  if (one.skill && one.skill->has(skill_flag::basic)) {
    for (const auto* passive : records_of<passiveinf::misshit_t>(target)) {
      bool evaded = false;
      // Draws up to one roll more than target.repeats: with repeats at 2 there are three chances
      // to evade, ending at the first success.
      for (int32_t roll = 0; roll <= target.repeats && !evaded; ++roll) {
        evaded = stream(stream_t::misshit, target.side()).test(passive->add);
      }
      if (!evaded) continue;
      show_passive(one, reaction_code::shown, target, target, target, passive->id);
      one.bundle(reaction_code::shown).add_effect_name(passive->effect);
      if (passive->evade) target.passive_evaded = true;
      return blocked;
    }
  }
  return {true, false};
}

bool attack_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  const int32_t weakness = weakness_case(actor);
  ++actor.participations;
  attack_totals_t totals;
  // A retort that fells the actor does not end the loop. The remaining targets still take their
  // hits, but the actor no longer drains or suffers retorts.
  for (const work_ptr& entry : targets) {
    if (!entry) continue;
    work_t& target = *entry;
    // The actor was counted before the loop, so it is not counted again when it is its own target.
    if (&target != &actor) ++target.participations;
    hit_target(actor, target, one, weakness, totals);
  }
  show_actor_totals(actor, one, totals);
  use_up_spent_condition(actor, one);
  return true;
}

void attack_t::hit_target(work_t& actor, work_t& target, compute_one_t& one, int32_t weakness,
                          attack_totals_t& totals) const {
  const bool untouchable = unit_flags(target) & unit::flag::marker_untouchable;
  const bool healed = mode_ == mode::reversal && (unit_flags(target) & unit::flag::healed_by_reversal);
  // Set before the evaluation, so it holds even when the hit then fails.
  if (healed) target.death_mark = -1;
  // Rolled anew for each target: 1 is a critical, -1 a failed roll and 0 any other mode.
  // target_state turns -1 into a refusal, so in the forced mode a hit that lands is always
  // critical.
  forced_critical_ = 0;
  if (mode_ == mode::forced_critical) {
    forced_critical_ = roll_critical(actor, target, one, stream(stream_t::attack_critical, actor.side())) ? 1 : -1;
  }
  if (!evaluate(actor, target, one, healed ? polarity::good : polarity::bad).pass) return;

  // Every term is worked out, and its rolls drawn, even for an untouchable target: its critical still shows.
  double amount = amount_on(*this, actor, target, one);
  if (untouchable) amount = 0;
  // Basic skills are exempt from the weakness factors; an attack without a skill is not.
  if (!one.skill || !one.skill->has(skill_flag::basic)) {
    if (weakness == 2) amount *= get_config_float(config_id::second_weakness_factor, default_weakness_factor);
    if (weakness == 1) amount *= get_config_float(config_id::first_weakness_factor, default_weakness_factor);
  }

  float scratch = 0;
  float& stat = stat_of(target, target_stat_, scratch);
  float* delta = delta_of(target, target_stat_);
  // Copied now because stat refers to the target's own field, which is overwritten below.
  const float before = stat;
  const bool capped = (mode_ == mode::drain_hp && target_stat_ == static_cast<int32_t>(stat_t::hp)) ||
                      (mode_ == mode::drain_mp && target_stat_ == static_cast<int32_t>(stat_t::mp));
  // A drain that refills the same stat it takes cannot take more than is there: 100 against 30 HP
  // becomes 30, and the actor's share is worked out from 30.
  if (capped && before - amount < 0) amount = before;
  if (!healed) {
    stat = static_cast<float>(before - amount);
    if (delta) *delta = static_cast<float>(*delta - amount);
  } else if (before >= 1) {
    // A nonzero mode rate scales the healing: 80 at 0.5 restores 40. The scaled amount is also
    // what the drains and after_hit receive. A target below 1 is not healed at all.
    if (mode_rate_ != 0) amount = std::max(mode_rate_ * amount, 0.0);
    stat = static_cast<float>(before + amount);
    if (delta) *delta = static_cast<float>(*delta + amount);
  }

  // Comes before after_hit, so the HP gained counts against a retort: an actor at 5 HP that drains
  // 10 survives a retort of 12 with 3. A hit that fells its target still drains.
  drain_into_actor(*this, actor, target, one, {.before = before, .after = stat, .amount = amount, .totals = &totals});
  after_hit(actor, target, one, amount, healed, totals);
}

void attack_t::after_hit(work_t& actor, work_t& target, compute_one_t& one, double amount, bool healed,
                         attack_totals_t& totals) const {
  // Tests HP whichever stat was attacked. A fallen target leaves here, so it rolls no cures, does
  // not retort and gains no anger.
  if (target.hp < 1) {
    target.dead = true;
    // A mark of 0 is left as it is; any other value, including the -1 set for a healed target,
    // becomes 1.
    if (target.death_mark != 0) target.death_mark = 1;
    return;
  }
  if (target.covers()) target.death_mark = -1;
  const bool on_hp = target_stat_ == static_cast<int32_t>(stat_t::hp);
  if (on_hp) answer_hit_on_hp(*this, actor, target, one, totals);
  const auto unit = target.live_unit();
  if (!healed && unit) unit->set_last_hit(actor.live_unit(), true);
  if (on_hp && !healed) raise_anger(actor, target, amount);
}

}  // namespace velmo::battle::activeinf

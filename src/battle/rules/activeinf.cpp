/*
 * Builds a skill's effect objects from its table entries and holds what they share: judging
 * targets, rolling criticals, working out amounts and putting effects into words. Lists are made
 * on demand and kept in one static map until they are forgotten. Participations must be counted
 * before a target is evaluated, because a count of 1 marks the first effect to reach it. That
 * effect's hit and critical results are stored in the target's work object, where later effects of
 * the action find them.
 */
#include "battle/rules/activeinf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "battle/hud/text_format.h"
#include "battle/rules/battle_math.h"
#include "battle/rules/passives.h"
#include "battle/unit/logical.h"
#include "gamedata/config/config.h"
#include "gamedata/rules/active_table.h"
#include "gamedata/text/text_table.h"
#include "platform/math/convert.h"

namespace velmo::battle::activeinf {
namespace {

namespace label {
constexpr int32_t plus = 7;
constexpr int32_t minus = 8;
constexpr int32_t maximum = 13;
constexpr int32_t rate_format = 14;
constexpr int32_t rate_and_base_format = 15;
constexpr int32_t base_format = 16;
constexpr int32_t before_power_names = 66;  ///< Plus the kind of power.
}  // namespace label

namespace power {
constexpr int32_t hp = 1;
constexpr int32_t mp = 2;
constexpr int32_t physical = 3;
constexpr int32_t magical = 4;
constexpr int32_t hp_lost = 11;
constexpr int32_t mp_lost = 12;
constexpr int32_t maximum = 1;  ///< The sub-kind of the base maximum.
}  // namespace power

/// A stat that drives an amount, with the rate and the added value that go with it.
struct driving_stat_t {
  double value = 0;
  double rate = 0;
  double added = 0;
};

std::string power_in_words(int32_t kind, int32_t sub_kind, float rate, float base) {
  // The rate is relative to full power: 0 reads as 100 percent, 0.5 as 150, and -1 as 0, which
  // leaves only the base to show.
  const int64_t percentage = math::saturate(round_half_even(rate * 100 + 100));
  const int64_t rounded_base = math::saturate(round_half_even(base));
  const std::string_view sign = get_bt_text_entry(rounded_base < 0 ? label::minus : label::plus);
  // A directive takes 32 bits, where the size of the lowest integer would turn negative.
  const int64_t size = std::min<int64_t>(std::llabs(rounded_base), INT32_MAX);
  // Tested before the zero base, so an effect with neither power nor base still yields a text,
  // with a plus sign and size 0.
  if (percentage == 0) return format_bt_text(get_bt_text_entry(label::base_format), {sign, size});

  // The prefix tells a share of the maximum from a share of the current value.
  const std::string_view prefix = sub_kind == power::maximum ? get_bt_text_entry(label::maximum).view() : "";
  // Callers must pass a kind from 1 to 4, which picks entries 67 to 70; describe checks this.
  const std::string_view name = get_bt_text_entry(label::before_power_names + kind);
  if (rounded_base == 0) return format_bt_text(get_bt_text_entry(label::rate_format), {prefix, name, percentage});
  return format_bt_text(get_bt_text_entry(label::rate_and_base_format), {prefix, name, percentage, sign, size});
}

std::string in_colour_of(int32_t kind, const std::string& text) {
  // The mark-up is our own, so it may be printed as a format.
  constexpr const char* body_colour = "[4020ff]";
  constexpr const char* mind_colour = "[ff4020]";
  const bool body = kind == power::hp || kind == power::physical;
  return (body ? body_colour : mind_colour) + text + "[]";
}

std::map<int32_t, activeinf_list_t>& made_lists() {
  // Built on the first call, so the map is ready however early a caller needs it.
  static std::map<int32_t, activeinf_list_t> lists;
  return lists;
}

}  // namespace

// --- The base ---

std::pair<int32_t, int32_t> activeinf_t::power_class(bool) const { return {0, 0}; }

basic_string_t activeinf_t::describe(bool) const { return {}; }

// --- Target tests ---

verdict_t activeinf_ex::target_state(work_t&, work_t& target, compute_one_t&) const {
  // A target without a logical unit fails just as a dead one does.
  return {target.logical && target.logical->alive, false};
}

verdict_t activeinf_ex::follow_up(work_t&, work_t& target, compute_one_t&) const { return {target.hit, false}; }

verdict_t activeinf_ex::allowed(work_t&, work_t&, compute_one_t&) const { return {true, false}; }

verdict_t activeinf_ex::evaluate_target(work_t& actor, work_t& target, compute_one_t& one, int32_t polarity,
                                        int32_t stat) const {
  // Zero means not yet recorded, so the first effect with a value other than zero settles it:
  // polarities 0, 2, 1 in turn leave 2. The stat below follows the same rule.
  if (target.polarity == 0) target.polarity = polarity;
  if (target.first_stat == 0) target.first_stat = stat;
  const bool first = target.participations == 1;
  const verdict_t state = first ? target_state(actor, target, one) : follow_up(actor, target, one);
  // Asked even when the state has failed, so whatever an override does here, such as a roll,
  // happens for that target too. Passing needs both verdicts, but one is enough to block.
  const verdict_t permission = allowed(actor, target, one);
  const verdict_t verdict{state.pass && permission.pass, state.blocked || permission.blocked};
  // Later effects must not overwrite this result, since follow_up reads it. If the first effect
  // misses, the default follow_up fails for the rest of the action.
  if (first) {
    target.hit = verdict.pass;
    target.blocked = verdict.blocked;
  }
  if (verdict.pass) target.affected = true;
  return verdict;
}

void activeinf_ex::count_participations(work_t& actor, work_list_t& targets) {
  ++actor.participations;
  for (const work_ptr& target : targets) {
    // The actor was counted above. Counting it again as its own target would give 2, and its first
    // effect would be taken for a later one.
    if (target && target.get() != &actor) ++target->participations;
  }
}

// --- Effects with a power ---

standard_t::standard_t(int32_t code, const power_parameters_t& power)
    : activeinf_ex(code),
      target_stat_(static_cast<int32_t>(power.target_stat)),
      power_kind_(power.power_kind),
      base_(power.base),
      rate_(power.rate) {}

std::pair<int32_t, int32_t> standard_t::power_class(bool with_vitals) const {
  constexpr int32_t body = 1;
  constexpr int32_t mind = 2;
  switch (power_kind()) {
    case power::physical: return {body, 1};
    case power::magical: return {mind, 1};
    // Without vitals the first number is 0 but the second stays 1, so {0, 1} still differs from
    // the {0, 0} of an effect without a power.
    case power::hp: return {with_vitals ? body : 0, 1};
    case power::mp: return {with_vitals ? mind : 0, 1};
    default: return {0, 1};
  }
}

basic_string_t standard_t::describe(bool coloured) const {
  // The packed value holds the kind in its low 16 bits and the sub-kind in the high 16: 0x00010001
  // is HP, taken from the maximum.
  const int32_t kind = power_kind();
  // Other kinds, such as lost HP, have no wording; the empty text makes describe_effect_list try
  // the next effect.
  if (kind < power::hp || kind > power::magical) return {};
  const std::string text = power_in_words(kind, power_sub_kind(), rate_, base_);
  return basic_string_t(coloured ? in_colour_of(kind, text) : text);
}

verdict_t standard_t::evaluate(work_t& actor, work_t& target, compute_one_t& one, int32_t polarity) const {
  return evaluate_target(actor, target, one, polarity, target_stat_);
}

bool standard_t::roll_critical(work_t& actor, work_t& target, compute_one_t& one, probability_bags_t& stream) const {
  // HP and MP powers do not roll, but physical, magical and the two lost-value kinds do. Without a
  // roll the flag already on the target is returned.
  if (target.participations != 1 || power_kind() < power::physical) return target.critical;
  const auto [chance, passive_id] = critical_chance(actor, target);
  target.critical = stream.test(chance);
  if (target.critical && passive_id != 0) {
    show_passive(one, reaction_code::shown, target, actor, actor, passive_id);
  }
  return target.critical;
}

std::pair<double, int32_t> standard_t::critical_chance(work_t& actor, work_t&) const {
  double add = 0;
  double scale = 0;
  int32_t last_id = 0;
  for (const auto* record : records_of<passiveinf::critical_t>(actor)) {
    add += record->add;
    scale += record->scale;
    // With several passives the last one in order gives its id, though all of them count towards
    // the chance.
    last_id = record->id;
  }
  constexpr float default_critical_chance = 0.05f;
  // Units of other sides start from 0, so a scale alone gives them nothing and only an added
  // chance helps.
  const double base =
      actor.side() == unit::side::player ? get_config_float(config_id::critical_chance, default_critical_chance) : 0.0;
  // Scales are summed before they multiply: a base of 0.05, two scales of 0.5 and an addition of
  // 0.1 give 0.05 × 2 + 0.1 = 0.2.
  return {base * (1 + scale) + add, last_id};
}

double standard_t::raw_amount(const work_t& user, const work_t& other, bool attacking) const {
  driving_stat_t stat;
  // Kinds 1 to 4 read through this pointer, so the user must have a logical unit for them; the
  // lost-value kinds do not touch it.
  const unit::logical_t* snapshot = user.logical.get();
  const int32_t sub_kind = power_sub_kind();
  switch (power_kind()) {
    case power::hp:
      // Sub-kind 0 takes the current HP and 1 the base maximum. Any other counts as 0, though the
      // stat's addition still applies.
      stat = {sub_kind == 0                ? user.hp
              : sub_kind == power::maximum ? snapshot->base_stats.hp
                                           : 0.0f,
              snapshot->stat_rates.hp, snapshot->stat_additions.hp};
      break;
    case power::mp:
      stat = {sub_kind == 0                ? user.mp
              : sub_kind == power::maximum ? snapshot->base_stats.mp
                                           : 0.0f,
              snapshot->stat_rates.mp, snapshot->stat_additions.mp};
      break;
    case power::physical:
      stat = {snapshot->base_stats.physical, snapshot->stat_rates.physical, snapshot->stat_additions.physical};
      break;
    case power::magical:
      stat = {snapshot->base_stats.magical, snapshot->stat_rates.magical, snapshot->stat_additions.magical};
      break;
    // Measures what the other side has lost since its starting HP, without stat rates or
    // additions. Outside an attack the value is 0 and only the effect's base remains.
    case power::hp_lost: stat.value = attacking ? other.start_hp - other.hp : 0.0f; break;
    case power::mp_lost: stat.value = attacking ? other.start_mp - other.mp : 0.0f; break;
    default: break;
  }
  // A stat of 40 with rate 0.25 and 10 added gives 60; an effect rate of 0.5 and a base of 5 make
  // that 95.
  return ((stat.rate + 1) * stat.value + stat.added) * (static_cast<double>(rate_) + 1) + base_;
}

// --- Making the effects ---

activeinf_ptr make_activeinf(const active_effect_t& definition) {
  using enum effect_code_t;
  const auto& parameters = definition.parameters;
  // The code and the parameters of a definition must agree: std::get throws when the variant holds
  // another type than the case asks for.
  switch (definition.code) {
    case nop: return std::make_shared<nop_t>();
    case attack: return std::make_shared<attack_t>(std::get<attack_parameters_t>(parameters));
    case repair: return std::make_shared<repair_t>(std::get<repair_parameters_t>(parameters));
    case add_condition: return std::make_shared<add_condition_t>(std::get<add_condition_parameters_t>(parameters));
    case del_condition:
      return std::make_shared<del_condition_t>(std::get<condition_parameters_t>(parameters).condition);
    case add_con_self: return std::make_shared<add_con_self_t>(std::get<condition_parameters_t>(parameters).condition);
    case del_con_self: return std::make_shared<del_con_self_t>(std::get<condition_parameters_t>(parameters).condition);
    case theft: return std::make_shared<theft_t>(std::get<theft_parameters_t>(parameters));
    case walk: return std::make_shared<walk_t>();
    case knockback: return std::make_shared<knockback_t>();
    case random_warp: return std::make_shared<random_warp_t>();
    case swap: return std::make_shared<swap_t>();
    case grow: return std::make_shared<grow_t>();
    case kill: return std::make_shared<kill_t>();
    case attach: return std::make_shared<attach_t>();
    case summon: return std::make_shared<summon_t>();
    case undershoot: return std::make_shared<undershoot_t>();
  }
  // Reached for a code outside the cases above; find_activeinf_list leaves such an effect out.
  return nullptr;
}

const activeinf_list_t& find_activeinf_list(int32_t skill_id) {
  auto& lists = made_lists();
  if (const auto found = lists.find(skill_id); found != lists.end()) return found->second;
  // Filled before it enters the map, so an exception on the way leaves no partial list to be found
  // later.
  activeinf_list_t made;
  for (const active_effect_t& definition : find_effect_list(skill_id)) {
    if (activeinf_ptr effect = make_activeinf(definition)) made.push_back(std::move(effect));
  }
  // Map entries stay in place when others are added, so the returned reference remains valid until
  // the lists are forgotten.
  return lists.emplace(skill_id, std::move(made)).first->second;
}

// References to the lists dangle after this, but a copied activeinf_ptr keeps its own effect
// alive.
void forget_activeinf_lists() { made_lists().clear(); }

basic_string_t describe_effect_list(const activeinf_list_t& effects, bool coloured) {
  for (const activeinf_ptr& effect : effects) {
    if (basic_string_t text = effect->describe(coloured); !text.empty()) return text;
  }
  return {};
}

}  // namespace velmo::battle::activeinf

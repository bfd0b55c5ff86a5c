/*
 * Gives each skill a function that rates one target by its present state: 100 is the most, 0 means
 * nothing to gain, and a negative worth counts against the target. target_value_function picks the
 * effect that decides, and value_for maps its code to a rating. planning_t::value and
 * choose_target call the result. Several of these functions refer to the skill record or its
 * effect without owning it, so they must not outlive it.
 */
#include <algorithm>
#include <cmath>

#include "battle/ai/effect_queries.h"
#include "battle/ai/planning.h"
#include "battle/rules/battle_math.h"
#include "battle/unit/logical.h"
#include "battle/unit/passive_list.h"
#include "battle/unit/unit.h"
#include "gamedata/config/config.h"
#include "gamedata/rules/conditions.h"
#include "platform/math/convert.h"

// What a target is worth to a skill, by the effect that decides.
namespace velmo::battle::phase::automatic {
namespace {

using unit_ptr = std::shared_ptr<unit::unit_t>;

constexpr int32_t no_repair_condition = 0x11000102;  ///< Adding it is worth nothing.
constexpr int32_t blocking_conditions[] = {0x11000102, 0x11000104};
constexpr uint32_t blocked_condition_flag = 0x4;  ///< Such a condition cannot be added over a blocking one.

double ratio(float current, float maximum) { return maximum > 0 ? current / maximum : 0; }

// The floor of 1 keeps a small amount from rounding to 0: x = 0.4 with factor 10 gives 10.
int32_t scaled(double x, int32_t factor) {
  return static_cast<int32_t>(std::min(100.0, factor * std::max(1.0, round_half_even(x))));
}

target_value_t attack_value(const activeinf::activeinf_t& effect) {
  return [&effect](unit::logical_t& target) {
    // A plain 0 would weigh only -1 in score_point; this pulls the mean of the point down sharply.
    if (effect.is_reversed() && (target.flags & unit::flag::healed_by_reversal)) return -100;
    const vital_t now = target.vital(), most = target.limit();
    double x = 0;
    if (effect.target_stat() == 2) {
      if (now.mp < 1) return 0;
      x = ratio(now.mp, most.mp) * 10;
    } else {
      // Weakened targets rate higher: full HP gives 5 and a worth of 50, while a quarter gives
      // 8.75, rounded to 9, and 90.
      x = 10 - ratio(now.hp, most.hp) * 0.5 * 10;
    }
    return scaled(x, 10);
  };
}

target_value_t repair_value(const activeinf::activeinf_t& effect) {
  return [&effect](unit::logical_t& target) {
    const vital_t now = target.vital(), most = target.limit();
    double share = 0, threshold = 0;
    if (effect.target_stat() == 1) {
      share = ratio(now.hp, most.hp);
      threshold = get_config_float(config_id::ai_hp_repair_threshold, 0.5f);
    } else if (effect.target_stat() == 2) {
      share = ratio(now.mp, most.mp);
      threshold = get_config_float(config_id::ai_mp_repair_threshold, 0.5f);
    } else {
      return 0;
    }
    if (share >= threshold) return 0;
    // A share of 0.25 gives (8 - 2) * 12 = 72, and a share of 0 gives 96.
    return scaled(8 - 8 * share, 12);
  };
}

/// How much of the conditions the skill adds the target still lacks, or of those it removes the target carries.
target_value_t condition_value(const skill_record_t& skill) {
  return [&skill](unit::logical_t& target) {
    const unit::passive_view_t& view = *target.passives;
    int32_t total = 0, gain = 0;
    for (const auto& effect : effects_of(skill)) {
      const bool adds = is_code(*effect, effect_code_t::add_condition);
      if ((!adds && !is_code(*effect, effect_code_t::del_condition)) || effect->condition_id() == 0) continue;
      const int32_t id = effect->condition_id();
      const int32_t size = count_condition_group(id);
      // The size counts even for conditions skipped below, so they lower the percentage: two adds
      // of size 1, one of them blocked, give at most 50.
      total += size;
      const int32_t carried = unit::count_source(view, id);
      if (!adds) {
        gain += carried;
        continue;
      }
      if (id == no_repair_condition) continue;
      const condition_record_t* record = find_condition(id);
      const bool blocked =
          std::ranges::any_of(blocking_conditions, [&](int32_t c) { return unit::has_source(view, c); });
      if (record && record->has(blocked_condition_flag) && blocked) continue;
      // Carrying more than the group's size must not offset the gain from other conditions.
      gain += std::max(0, size - carried);
    }
    return total == 0 ? 0 : std::clamp(gain * 100 / total, 0, 100);
  };
}

target_value_t theft_value() {
  return [](unit::logical_t& target) {
    const unit_ptr unit = target.unit.lock();
    return unit && unit->items.stolen_state() == 1 ? 100 : 0;
  };
}

target_value_t attach_value() {
  return [](unit::logical_t& target) {
    // HP far above its maximum is worth what a whole share is, and HP that is not a number what none is.
    const int32_t percent = math::saturate(round_half_even(ratio(target.vital().hp, target.limit().hp) * 100));
    // Kept at 1 or more, so a target at full HP still counts as worth something; 30 percent HP
    // gives 70.
    return std::clamp(100 - std::clamp(percent, 0, 100), 1, 100);
  };
}

target_value_t value_for(const skill_record_t& skill, const activeinf::activeinf_t& effect) {
  switch (static_cast<effect_code_t>(effect.code)) {
    case effect_code_t::attack: return attack_value(effect);
    case effect_code_t::repair: return repair_value(effect);
    case effect_code_t::add_condition:
    case effect_code_t::del_condition: return condition_value(skill);
    case effect_code_t::theft: return theft_value();
    case effect_code_t::attach: return attach_value();
    // An empty function tells target_value_function to try its next choice.
    default: return {};
  }
}

}  // namespace

target_value_t target_value_function(const skill_record_t& skill) {
  const auto& effects = effects_of(skill);
  target_value_t function;
  // An attack with a second effect is judged by that effect; if value_for has no rating for its
  // code, the attack decides after all.
  if (effects.size() >= 2 && is_code(*effects[0], effect_code_t::attack)) {
    function = value_for(skill, *effects[1]);
  } else if (!effects.empty() && is_code(*effects[0], effect_code_t::repair) && effects[0]->is_reversed()) {
    // A reversed repair gives way likewise to the first effect of another kind.
    const auto other = std::ranges::find_if(effects, [](const auto& e) { return !is_code(*e, effect_code_t::repair); });
    if (other != effects.end()) function = value_for(skill, **other);
  }
  if (!function && !effects.empty()) function = value_for(skill, *effects.front());
  // With an equal worth of 1, the number of targets matters and their state does not.
  if (!function) function = [](unit::logical_t&) { return 1; };
  return function;
}

}  // namespace velmo::battle::phase::automatic

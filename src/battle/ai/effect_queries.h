#pragma once

#include <algorithm>

#include "battle/rules/activeinf.h"
#include "gamedata/rules/skills.h"

/// What the automatic opponent asks of a skill's effects.
namespace velmo::battle::phase::automatic {

/// The effects of the skill, in their order; none for an unknown one.
inline const activeinf::activeinf_list_t& effects_of(const skill_record_t& skill) {
  return activeinf::find_activeinf_list(skill.id);
}

inline bool is_code(const activeinf::activeinf_t& effect, effect_code_t code) {
  return effect.code == static_cast<int32_t>(code);
}

inline bool has_effect(const skill_record_t& skill, effect_code_t code) {
  return std::ranges::any_of(effects_of(skill), [code](const auto& effect) { return is_code(*effect, code); });
}

}  // namespace velmo::battle::phase::automatic

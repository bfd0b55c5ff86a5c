#pragma once

#include <cstdint>

#include "gamedata/rules/skills.h"

namespace velmo::battle::activeinf {

/// How the elements and the ground change a hit: the attack's element, a term of the rate on the power (`first`) and
/// a term of the rate on the result (`second`).
struct element_modifiers_t {
  element_modifiers_t(int32_t actor_element, int32_t target_element, int32_t actor_terrain, int32_t target_terrain,
                      bool flying_target, const skill_record_t* skill);

  int32_t element = 0;
  double first = 0;
  double second = 0;
};

/// The relation of an attack element to a target element: the configured advantage, disadvantage, or 0.
double element_relation(int32_t attack_element, int32_t target_element);

}  // namespace velmo::battle::activeinf

/*
 * Turns the elements of attacker, skill and target and the ground under both units into two
 * additive rate terms. The constructor settles the attack's element first, because both terms
 * depend on it: a skill's own element wins unless it is own_element. `first` then sums the table
 * relation, the foreign penalty and the attacker's water bonus, and `second` the flying and water
 * terms of the target. The literals beside the config ids are passed along as defaults.
 */
#include "battle/rules/element.h"

#include <array>

#include "gamedata/config/config.h"
#include "gamedata/tables/ids.h"

namespace velmo::battle::activeinf {
namespace {

constexpr int32_t element_count = 5;
constexpr int32_t water_terrain = 2;
constexpr int32_t water_element = 5;

/// By attack element 1 to 5: the target elements that it is strong and weak against.
struct relation_t {
  std::array<int32_t, 2> strong;
  std::array<int32_t, 2> weak;
};
// Row n - 1 belongs to attack element n, and 0 fills an unused slot: element 3 is strong against 4
// and 5 and weak against 2.
constexpr std::array<relation_t, element_count> relations{{
    {{2, 0}, {5, 0}},
    {{3, 0}, {1, 0}},
    {{4, 5}, {2, 0}},
    {{5, 0}, {3, 0}},
    {{1, 0}, {3, 4}},
}};

bool among(const std::array<int32_t, 2>& elements, int32_t element) {
  // Without the test for 0, a target with element 0 would match the padding.
  return element != 0 && (elements[0] == element || elements[1] == element);
}

/// The configured term for a flying target by the attack element; elements outside 1 to 5 share the first.
float flying_term(int32_t element) {
  constexpr std::array<float, element_count + 1> defaults{0, 0, 0.25f, -0.15f, 0, 0};
  const int32_t index = element >= 1 && element <= element_count ? element : 0;
  // The ids must stay consecutive from flying_target_bonus: element 3 reads the id 3 above it,
  // with default -0.15.
  return get_config_float(config_id::flying_target_bonus + index, defaults[static_cast<size_t>(index)]);
}

}  // namespace

double element_relation(int32_t attack_element, int32_t target_element) {
  if (attack_element < 1 || attack_element > element_count) return 0;
  const relation_t& relation = relations[static_cast<size_t>(attack_element - 1)];
  if (among(relation.strong, target_element)) return get_config_float(config_id::element_advantage, 0.5f);
  if (among(relation.weak, target_element)) return get_config_float(config_id::element_disadvantage, -0.3f);
  return 0;
}

element_modifiers_t::element_modifiers_t(int32_t actor_element, int32_t target_element, int32_t actor_terrain,
                                         int32_t target_terrain, bool flying_target, const skill_record_t* skill)
    : element(skill && skill->element != own_element ? skill->element : actor_element) {
  first = element_relation(element, target_element);
  // With the defaults, an actor of element 1 using a skill of element 2 on a target of element 3
  // gets 0.5 - 0.25 = 0.25.
  if (element != 0 && element != actor_element) first += get_config_float(config_id::foreign_element_penalty, -0.25f);
  // A foreign element earns no water bonus, so the penalty above and this bonus exclude each
  // other.
  if (actor_terrain == water_terrain && actor_element == water_element && element == actor_element) {
    first += get_config_float(config_id::attacker_on_water_bonus, 0.25f);
  }
  if (flying_target) second += flying_term(element);
  if (target_terrain == water_terrain && target_element == water_element) {
    second += get_config_float(config_id::target_on_water_penalty, -0.15f);
  }
}

}  // namespace velmo::battle::activeinf

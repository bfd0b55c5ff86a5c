#include "battle/stage/reinforcement_pools.h"

#include <cmath>

namespace velmo::battle {

namespace {

constexpr double weight_resolution = 1000;
/// A bag holds each candidate in proportion to its weight, so the weights must stay within reason.
constexpr double max_weight = 1000;

}  // namespace

std::optional<int32_t> list_weight(double weight) {
  if (!(weight > 0) || !(weight <= max_weight)) return std::nullopt;
  return static_cast<int32_t>(std::floor(weight * weight_resolution + 0.5));
}

void weighted_records_t::add(const system_t::record_choice_t& choice, int32_t weight) {
  choices.push_back(choice);
  bag.add(static_cast<int32_t>(choices.size()), weight);
}

std::optional<system_t::record_choice_t> weighted_records_t::draw() {
  const int32_t index = bag.choose();
  if (index < 1 || static_cast<size_t>(index) > choices.size()) return std::nullopt;
  return choices[static_cast<size_t>(index - 1)];
}

}  // namespace velmo::battle

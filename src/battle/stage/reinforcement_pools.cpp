/*
 * Converts stage weights to whole thousandths and draws records by them.
 */
#include "battle/stage/reinforcement_pools.h"

#include <cmath>
#include <limits>

namespace velmo::battle {

namespace {

constexpr double weight_resolution = 1000;
/// A bag counts its candidates' thousandths in a signed 32-bit number.
constexpr double max_weight = std::numeric_limits<int32_t>::max() / weight_resolution;

}  // namespace

std::optional<int32_t> list_weight(double weight) {
  // Written as negations so that NaN is refused too.
  if (!(weight > 0) || !(weight <= max_weight)) return std::nullopt;
  // 2.5 becomes 2500.
  return static_cast<int32_t>(std::floor(weight * weight_resolution + 0.5));
}

bool is_weight_too_large(double weight) { return weight > max_weight; }

void weighted_records_t::add(const system_t::record_choice_t& choice, int32_t weight) {
  // Stored before the bag learns its number, which is its position counted from 1.
  choices.push_back(choice);
  bag.add(static_cast<int32_t>(choices.size()), weight);
}

std::optional<system_t::record_choice_t> weighted_records_t::draw() {
  const int32_t index = bag.choose();
  // A number that matches no choice yields nothing.
  if (index < 1 || static_cast<size_t>(index) > choices.size()) return std::nullopt;
  return choices[static_cast<size_t>(index - 1)];
}

}  // namespace velmo::battle

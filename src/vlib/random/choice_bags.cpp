/*
 * Keeps a weighted list and deals from a bag built out of it. `add` discards the bag, `choose`
 * takes from its back, and `refill` builds the next one when it has run out. With fewer than two
 * entries no bag is made and no random number is drawn.
 */
#include "vlib/random/choice_bags.h"

#include <algorithm>
#include <functional>
#include <span>

#include "platform/math/convert.h"
#include "vlib/random/mixing.h"

namespace velmo {

void choice_bags_t::add(int32_t value, int32_t weight) {
  if (weight < 1) return;
  bag_.clear();
  entries_.push_back({value, static_cast<size_t>(weight)});
  total_weight_ += entries_.back().weight;
}

int32_t choice_bags_t::choose() {
  if (entries_.size() < 2) return entries_.empty() ? fallback_ : entries_.front().value;
  if (bag_.empty()) refill();
  const int32_t value = bag_.back();
  bag_.pop_back();
  return value;
}

void choice_bags_t::refill() {
  constexpr size_t usual_size = 200;
  // Weights 1 and 3 add up to 4, so 50 copies give them 50 and 150 places.
  const size_t copies = std::max<size_t>(usual_size / total_weight_, 1);
  // Weights from data may add up to billions: beyond the largest bag they are scaled down to it, each kept at least
  // once.
  const auto count = [&](const entry_t& entry) {
    if (total_weight_ <= max_bag_size) return copies * entry.weight;
    return std::max<size_t>(entry.weight * max_bag_size / total_weight_, 1);
  };
  std::ranges::stable_sort(entries_, std::greater(), &entry_t::weight);
  bag_.assign(count(entries_.front()), entries_.front().value);
  for (const entry_t& entry : std::span(entries_).subspan(1)) mix_into(bag_, entry.value, count(entry), random_);
  // `mix_into` starts each value near the front, so a random turn varies where dealing begins.
  rotate_left(bag_, math::truncate(static_cast<double>(bag_.size()) * random_.unit() + 0.5));
}

}  // namespace velmo

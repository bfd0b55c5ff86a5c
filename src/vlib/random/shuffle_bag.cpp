/*
 * Deals outcomes from the back of a prepared bag and builds a new one when it is empty. A chance
 * table keeps one such bag for each rounded probability, so requests that round alike share a run
 * of outcomes.
 */
#include "vlib/random/shuffle_bag.h"

#include <algorithm>

#include "platform/math/convert.h"
#include "vlib/random/mixing.h"

namespace velmo {
namespace {

constexpr int bag_size = 200;

/// NaN counts as 0.
bool is_certain(double probability) { return !(probability > 0 && probability < 1); }

}  // namespace

bool shuffle_bag_t::pop() {
  if (is_certain(probability_)) return probability_ >= 1;
  if (bag_.empty()) refill();
  const bool outcome = bag_.back();
  bag_.pop_back();
  return outcome;
}

void shuffle_bag_t::refill() {
  // 0.3 gives 60 hits. 0.001 rounds to 0 and is lifted to 1, which also keeps `rare_count` from
  // being 0 where it divides below.
  const int hits = std::clamp(math::truncate(bag_size * probability_ + 0.5), 1, bag_size - 1);
  const bool common_outcome = probability_ > 0.5;
  const int rare_count = common_outcome ? bag_size - hits : hits;
  bag_.assign(bag_size - rare_count, common_outcome);
  mix_into(bag_, !common_outcome, rare_count, random_);
  rotate_left(bag_, math::truncate(bag_size * random_.unit() / rare_count + 0.5));
}

bool probability_bags_t::test(double probability) {
  if (is_certain(probability)) return probability >= 1;
  // With 1000 slots, 0.0004 rounds to 0 hits, and the bag for 0 answers false without dealing.
  const int hits = math::truncate(slots_ * probability + 0.5);
  return bags_by_hits_.try_emplace(hits, static_cast<double>(hits) / slots_).first->second.pop();
}

}  // namespace velmo

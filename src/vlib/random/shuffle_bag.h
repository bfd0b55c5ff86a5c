#pragma once

#include <map>
#include <vector>

#include "vlib/random/random.h"

namespace velmo {

/// Deals yes and no from a bag of 200 that holds them in the share of a probability, evenly mixed, so that chance
/// feels fair over a short run. Anything between 0 and 1 puts at least one of each into the bag.
class shuffle_bag_t {
 public:
  explicit shuffle_bag_t(double probability, random_t random = {}) : random_(random), probability_(probability) {}

  bool pop();

 private:
  void refill();

  std::vector<bool> bag_;
  random_t random_;
  double probability_;
};

/// A chance table: one shuffle bag for each probability that is asked for, rounded to a number of slots.
class probability_bags_t {
 public:
  explicit probability_bags_t(int slots = 1000) : slots_(slots) {}

  bool test(double probability);

 private:
  int slots_;
  std::map<int, shuffle_bag_t> bags_by_hits_;
};

}  // namespace velmo

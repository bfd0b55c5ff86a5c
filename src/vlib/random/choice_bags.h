#pragma once

#include <cstdint>
#include <vector>

#include "vlib/random/random.h"

namespace velmo {

/// Deals values from a bag of about 200 that holds each in proportion to its weight, evenly mixed.
class choice_bags_t {
 public:
  /// Weights that add up to more fill a bag of this size in their proportions.
  static constexpr size_t max_bag_size = size_t{1} << 16;

  explicit choice_bags_t(int32_t fallback = 0, random_t random = {}) : random_(random), fallback_(fallback) {}

  /// Starts a new bag. A weight below 1 is ignored.
  void add(int32_t value, int32_t weight);

  /// The fallback while nothing has been added.
  int32_t choose();

 private:
  struct entry_t {
    int32_t value;
    size_t weight;
  };

  void refill();

  std::vector<int32_t> bag_;
  random_t random_;
  std::vector<entry_t> entries_;
  size_t total_weight_ = 0;
  int32_t fallback_;
};

}  // namespace velmo

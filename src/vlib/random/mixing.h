#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "vlib/random/random.h"

namespace velmo {

/// Spreads copies of a value evenly through a bag, each up to two places later than its even place.
template <class T>
void mix_into(std::vector<T>& bag, T value, size_t count, random_t& random) {
  constexpr uint32_t jitter = 3;
  const size_t total = bag.size() + count;
  for (size_t i = 0; i < count; ++i) {
    const size_t place = i * total / count + random.next() % jitter;
    bag.insert(bag.begin() + std::min(place, bag.size()), value);
  }
}

/// Moves the first items of a bag to its end.
template <class T>
void rotate_left(std::vector<T>& bag, size_t places) {
  if (places < bag.size()) std::rotate(bag.begin(), bag.begin() + places, bag.end());
}

}  // namespace velmo

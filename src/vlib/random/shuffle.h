#pragma once

#include <cstddef>
#include <ranges>
#include <utility>

#include "vlib/random/random.h"

namespace velmo {

/// One step for each item after the first. Unlike `std::shuffle`, it gives the same order with every library.
void shuffle(std::ranges::random_access_range auto& items, random_t& random) {
  for (size_t i = 1; i < std::ranges::size(items); ++i) std::ranges::swap(items[i], items[random.next() % (i + 1)]);
}

}  // namespace velmo

/*
 * Turns words from one lazily made generator into floats and bounded integers. The sequence is
 * shared, so a draw here changes what the next caller gets.
 */
#include "vlib/random/shared_random.h"

#include <algorithm>

velmo::random_t& velmo::shared_random() {
  static run_state_t<random_t> generator;
  return generator.get();
}

namespace {

/// As many bits as a float holds exactly.
float Next24Bits() { return static_cast<float>(velmo::shared_random().next() >> 8); }

}  // namespace

float RandFloat() { return Next24Bits() * 0x1p-24f; }

float RandFloatClosed() { return Next24Bits() / (0x1p24f - 1); }

uint32_t RandMod(uint32_t n) {
  // Drawn before the test for 0, so that an n of 0 still costs one step.
  const uint32_t word = velmo::shared_random().next();
  return n == 0 ? 0 : word % n;
}

uint32_t RandRange(uint32_t a, uint32_t b) {
  const auto [low, high] = std::minmax(a, b);
  return low == high ? low : low + RandMod(high - low);
}

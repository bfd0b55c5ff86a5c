/*
 * Seeds the generators and counts runs; raising the count makes a `run_state_t` rebuild its value
 * at its next `get`.
 */
#include "vlib/random/random.h"

#include <atomic>

#include "platform/host/clock.h"

namespace velmo {
namespace {

constexpr int warm_up_steps = 4;

constexpr uint32_t scramble(uint32_t word, uint32_t place) { return (word ^ (word >> 30)) * 1812433253u + place; }

std::atomic<uint32_t> current_run = 0;

}  // namespace

random_t::random_t() : random_t(platform::host_clock().random_seed()) {}

// No seed gives the all-zero state, which xorshift never leaves: if `x_` is 0, `y_` is 2. Each
// word builds on the one before, so the members must stay declared in this order.
random_t::random_t(uint32_t seed)
    : x_(scramble(seed, 1)), y_(scramble(x_, 2)), z_(scramble(y_, 3)), w_(scramble(z_, 4)) {
  for (int i = 0; i < warm_up_steps; ++i) next();
}

double random_t::next_wide(int high_bits) {
  constexpr int low_bits = 26;
  const uint32_t high = next() >> (32 - high_bits);
  const uint32_t low = next() >> (32 - low_bits);
  // At most 27 + 26 = 53 bits, which a double holds exactly.
  return high * double{1 << low_bits} + low;
}

uint32_t run_number() { return current_run; }

void restart_run_randoms() { ++current_run; }

}  // namespace velmo

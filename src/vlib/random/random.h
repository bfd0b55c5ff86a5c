#pragma once

#include <cstdint>
#include <optional>

namespace velmo {

/// Marsaglia's xorshift128. Whoever needs chance owns one, so that nobody's draws disturb another's.
class random_t {
 public:
  /// Takes a fresh seed from the host. To seed again, assign a new generator.
  random_t();
  explicit random_t(uint32_t seed);
  random_t(uint32_t x, uint32_t y, uint32_t z, uint32_t w) : x_(x), y_(y), z_(z), w_(w) {}

  /// One step.
  uint32_t next() {
    const uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    return w_ ^= (w_ >> 19) ^ t ^ (t >> 8);
  }

  /// Two steps: a whole number below 2^52, or below 2^53.
  double next52() { return next_wide(26); }
  double next53() { return next_wide(27); }

  /// `next52` scaled to [0, 1].
  double unit_closed() { return next52() * (1 / (0x1p52 - 1)); }

  /// `next53` scaled to [0, 1).
  double unit() { return next53() * 0x1p-53; }

 private:
  double next_wide(int high_bits);

  uint32_t x_, y_, z_, w_;
};

/// A generator for the whole run of the program, seeded from the host at its first use.
///
///     random_t& placement_random() {
///       static run_random_t random;
///       return random.get();
///     }
class run_random_t {
 public:
  random_t& get();

 private:
  std::optional<random_t> random_;
  uint32_t run_ = 0;
};

/// Has every `run_random_t` seed anew at its next use, as in a new run, for a game that starts in the process of
/// another.
void restart_run_randoms();

}  // namespace velmo

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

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

/// Counts the runs that `restart_run_randoms` begins.
uint32_t run_number();

/// What chance keeps for the whole run of the program, made at its first use.
///
///     random_t& placement_random() {
///       static run_state_t<random_t> random;
///       return random.get();
///     }
template <class T>
class run_state_t {
 public:
  run_state_t() : make_([] { return T(); }) {}
  explicit run_state_t(std::function<T()> make) : make_(std::move(make)) {}

  T& get() {
    if (!value_ || run_ != run_number()) {
      value_.emplace(make_());
      run_ = run_number();
    }
    return *value_;
  }

 private:
  std::function<T()> make_;
  std::optional<T> value_;
  uint32_t run_ = 0;
};

/// Has every `run_state_t` made anew at its next use, generators seeded anew from the host, as in a new run. Start-up
/// calls it, so that a game that starts in the process of another meets none of the other's chance.
void restart_run_randoms();

}  // namespace velmo

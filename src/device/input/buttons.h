#pragma once

#include <array>
#include <bitset>
#include <cmath>
#include <cstddef>

/// The times that drive auto-repeat, in seconds.
struct RepeatClock {
  double now = 0;       ///< The frame step advances it.
  double delay = 0;     ///< From a press to its first repeat.
  double interval = 0;  ///< Between later repeats.

  /// A timer is 0 while its input is up. Otherwise its magnitude is the time of the next repeat, and it is negative in
  /// the polls in which the input fires.
  double NextTimer(double timer, bool down, bool newly_down) const {
    if (!down) return 0;
    if (newly_down) return -(now + delay);
    const double due = std::abs(timer);
    return due > 0 && due <= now ? -(now + interval) : due;
  }
};

/// A row of keys or buttons at this poll and the one before. An index beyond the row is never down.
template <size_t Count>
struct Buttons {
  std::bitset<Count> now;
  std::bitset<Count> before;
  std::array<double, Count> timers{};

  bool Down(size_t index) const { return index < Count && now[index]; }
  bool WasDown(size_t index) const { return index < Count && before[index]; }
  bool Pressed(size_t index) const { return Down(index) && !WasDown(index); }
  bool Released(size_t index) const { return !Down(index) && WasDown(index); }

  /// Just pressed, or repeating.
  bool Fires(size_t index) const { return index < Count && timers[index] < 0; }

  bool AnyDown() const { return now.any(); }
  bool AnyPressed() const { return (now & ~before).any(); }

  void Sample(const std::bitset<Count>& down, const RepeatClock& clock) {
    before = now;
    now = down;
    for (size_t i = 0; i < Count; ++i) timers[i] = clock.NextTimer(timers[i], now[i], !before[i]);
  }
};

#pragma once

#include <cstdint>

/// How many multiples of `interval` were passed in the step of `dt` seconds that ended at `now`. 0 without an interval.
uint32_t CountIntervalTicks(double interval, double now, double dt);

struct [[maybe_unused]] Tick {
  uint32_t index;  ///< Within its frame.
  double time;     ///< The start of the frame, and an interval more for each tick before it.
};

/// The ticks of one frame, so that an emission keeps its rate however long the frames are:
///
///     for (Tick tick : Ticks(0.02, time, dt)) SpawnPuff(PlaceAt(tick.time));
class Ticks {
 public:
  struct Iterator {
    const Ticks* ticks;
    uint32_t index;

    Tick operator*() const { return {index, ticks->frame_start_ + index * ticks->interval_}; }
    void operator++() { ++index; }
    bool operator==(const Iterator&) const = default;
  };

  Ticks(double interval, double now, double dt)
      : interval_(interval), frame_start_(now - dt), count_(CountIntervalTicks(interval, now, dt)) {}

  uint32_t count() const { return count_; }
  bool any() const { return count_ != 0; }

  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count_}; }

 private:
  double interval_;
  double frame_start_;
  uint32_t count_;
};

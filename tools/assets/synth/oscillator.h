#pragma once

#include <random>

#include "assets/synth/layer.h"
#include "assets/synth/signal.h"

namespace assets::synth {

/// Makes one of the waves, sample by sample, from -1 to 1. Its corners are rounded so that they alias little.
class Oscillator {
 public:
  /// A plucked string keeps `pitch`. Oscillators with different seeds make unrelated noise.
  Oscillator(Wave wave, double pitch, uint32_t seed);

  /// `step` is the part of a cycle that one sample takes; `bend` shifts the phase, in cycles.
  double next(double step, double bend = 0);

 private:
  double noise();
  void pluck(double pitch);
  double next_of_string();

  Wave wave_;
  double phase_ = 0;
  std::minstd_rand random_;

  // A delay line that loses a little of its high tones in each round, and an all-pass filter that tunes it.
  Signal string_;
  size_t string_position_ = 0;
  double tuning_ = 0;
  double last_sample_ = 0;
  double tuning_state_ = 0;
};

}  // namespace assets::synth

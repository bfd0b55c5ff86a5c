/*
 * Produces a wave one sample per call, either computed from a running phase, drawn from a random
 * generator or read from a simulated string. Square and saw share one softened ramp. The string is
 * filled once, at construction, and each later call plays one sample of it and stores a filtered
 * one in its place for the next round.
 */
#include "assets/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

#include "platform/math/convert.h"

namespace assets::synth {
namespace {

// Also brings negative phases into range: -0.25 becomes 0.75.
double fraction(double value) { return value - std::floor(value); }

/// What to take from a wave that falls by 2 at phase 0, to spread that fall over two samples.
double corner(double phase, double step) {
  if (phase < step) return -(1 - phase / step) * (1 - phase / step);
  if (phase > 1 - step) return (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
  return 0;
}

// At phase 0 the corner is -1 and the result 0, halfway down the fall from 1 to -1.
double saw(double phase, double step) { return 2 * phase - 1 - corner(phase, step); }

}  // namespace

Oscillator::Oscillator(Wave wave, double pitch, uint32_t seed) : wave_(wave), random_(seed) {
  if (wave == Wave::Pluck) pluck(pitch);
}

double Oscillator::next(double step, double bend) {
  // The bend is left out of the stored phase, so it does not add up over samples.
  const double phase = fraction(phase_ + bend);
  phase_ += step;
  switch (wave_) {
    case Wave::Sine: return std::sin(static_cast<float>(2 * std::numbers::pi * phase));
    case Wave::Triangle: return 1 - 4 * std::abs(fraction(phase + 0.25) - 0.5);
    // Two ramps half a cycle apart differ by a constant: at phase 0.25 this is 0.5 - -0.5 = 1, and
    // at 0.75 it is -1.
    case Wave::Square: return saw(fraction(phase + 0.5), step) - saw(phase, step);
    case Wave::Saw: return saw(fraction(phase + 0.5), step);
    case Wave::Noise: return noise();
    case Wave::Pluck: return next_of_string();
  }
  return 0;
}

double Oscillator::noise() { return 2.0 * static_cast<double>(random_()) / random_.max() - 1; }

void Oscillator::pluck(double pitch) {
  constexpr double delay_of_damping = 0.5, least_delay_of_tuning = 0.1;
  constexpr double plucked_at = 0.2, roughness = 0.15;
  // One round must last one cycle, shared by the stored samples, the damping and the tuning
  // filter. A cycle of 100.9 samples leaves 100.4 here; with 100 stored, the filter owes 0.4 and
  // its coefficient is 0.6 / 1.4, about 0.43.
  const double delay = std::max(sample_rate / pitch, 3.0) - delay_of_damping;
  string_.resize(math::saturate<uint16_t>(delay - least_delay_of_tuning));
  const auto size = static_cast<double>(string_.size());
  tuning_ = (1 - (delay - size)) / (1 + (delay - size));

  for (double place = 0; float& sample : string_) {
    const double pulled = std::min(place / plucked_at, (1 - place) / (1 - plucked_at));
    sample = static_cast<float>(2 * (1 - roughness) * pulled + roughness * noise());
    place += 1 / size;
  }
  // Neither filter weakens a constant offset, so one left in the string would circulate without
  // fading.
  const auto mean = static_cast<float>(std::accumulate(string_.begin(), string_.end(), 0.0) / size);
  for (float& sample : string_) sample -= mean;
}

double Oscillator::next_of_string() {
  const double sample = string_[string_position_];
  // The mean of this sample and the one before dampens high tones and delays by half a sample.
  const double damped = (sample + std::exchange(last_sample_, sample)) / 2;
  const double tuned = tuning_ * damped + tuning_state_;
  tuning_state_ = damped - tuning_ * tuned;
  string_[string_position_] = static_cast<float>(tuned);
  if (++string_position_ == string_.size()) string_position_ = 0;
  return sample;
}

}  // namespace assets::synth

/*
 * Renders a note by running a Voice for each strike of each layer and mixing the results at their
 * start times. A Voice works in short stretches: `steer` sets pitch, bend and filters, then `next`
 * passes the carrier through the filters sample by sample while the level glides. Oscillators and
 * filter states carry over from stretch to stretch, so the stretches must be rendered in order.
 */
#include "assets/synth/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/synth/oscillator.h"
#include "platform/math/convert.h"

namespace assets::synth {
namespace {

using std::numbers::pi;

/// Pitch, level and filters are worked out once for so many samples.
constexpr size_t samples_per_control = 32;

/// `progress` runs from 0 to 1.
double frequency_at(const Sweep& sweep, double progress) {
  // During the release progress exceeds 1, and the last frequency holds.
  const double place = std::min(progress, 1.0) * static_cast<double>(sweep.size() - 1);
  const auto index = math::saturate<size_t>(place);
  const double next = sweep[std::min(index + 1, sweep.size() - 1)];
  // Glides by equal ratios: halfway from 100 to 400 is 200, not 250. No entry may be zero.
  return sweep[index] * std::pow(next / sweep[index], place - std::floor(place));
}

// Falls to a thousandth, 60 dB down, after `decay` seconds; a decay of 0 means no fall at all.
double decayed(double time, double decay) { return decay > 0 ? std::pow(0.001, time / decay) : 1; }

double level_at(const Envelope& envelope, double time, double length) {
  const double rise = time < envelope.attack ? time / envelope.attack : 1;
  const double body = std::lerp(envelope.sustain, 1, decayed(std::max(time - envelope.attack, 0.0), envelope.decay));
  // A release of 0 divides only when time is past length, which gives minus infinity and so
  // silence.
  const double fall = time <= length ? 1 : std::max(1 - (time - length) / envelope.release, 0.0);
  return rise * body * fall * fall;
}

/// A state-variable filter of 12 dB an octave, which stays calm while it is swept.
class Filter {
 public:
  struct Bands {
    double low;
    double high;
  };

  void tune(double cutoff, double resonance) {
    constexpr double highest_cutoff = 0.45 * sample_rate;
    // The tangent runs off to infinity at half the sample rate, so the cutoff stops short of it.
    slope_ = std::tan(pi * std::min(cutoff, highest_cutoff) / sample_rate);
    feedback_ = 1 / resonance + slope_;
    scale_ = 1 / (1 + slope_ * feedback_);
  }

  Bands split(double sample) {
    const double high = (sample - feedback_ * band_state_ - low_state_) * scale_;
    const double band = slope_ * high + band_state_;
    const double low = slope_ * band + low_state_;
    band_state_ = slope_ * high + band;
    low_state_ = slope_ * band + low;
    return {low, high};
  }

 private:
  double slope_ = 0, feedback_ = 0, scale_ = 0;
  double band_state_ = 0, low_state_ = 0;
};

/// One layer while it sounds.
class Voice {
 public:
  Voice(const Layer& layer, const Note& note, uint32_t seed)
      : layer_(layer),
        pitch_(layer.pitch.empty() ? Sweep{note.pitch} : layer.pitch),
        length_(std::max(layer.length.value_or(note.length), 1 / sample_rate)),
        carrier_(layer.wave, pitch_.front() * layer.ratio, seed) {}

  Signal render() {
    Signal signal(samples_in(length_ + layer_.envelope.release));
    for (size_t start = 0; start < signal.size(); start += samples_per_control) {
      const size_t count = std::min(samples_per_control, signal.size() - start);
      render_stretch(std::span(signal).subspan(start, count), static_cast<double>(start) / sample_rate);
    }
    return signal;
  }

 private:
  void render_stretch(std::span<float> samples, double time) {
    steer(time);
    const auto count = static_cast<double>(samples.size());
    double level = level_at(layer_.envelope, time, length_);
    const double level_step = (level_at(layer_.envelope, time + count / sample_rate, length_) - level) / count;
    // Adding the step first makes the last sample land on the level at which the next stretch
    // begins.
    for (float& sample : samples) sample = static_cast<float>(next() * (level += level_step));
  }

  void steer(double time) {
    constexpr double highest_step = 0.49;
    const double progress = time / length_;
    const double octaves = layer_.vibrato.semitones / 12 * std::sin(2 * pi * layer_.vibrato.rate * time);
    // Cycles per sample, kept below the half cycle that a sample rate can carry. A vibrato of 12
    // semitones swings between half and twice the pitch.
    step_ = std::min(frequency_at(pitch_, progress) * layer_.ratio * std::exp2(octaves) / sample_rate, highest_step);
    bend_ = layer_.modulation.depth / (2 * pi) * decayed(time, layer_.modulation.decay);
    if (!layer_.lowpass.empty()) lowpass_.tune(frequency_at(layer_.lowpass, progress), layer_.resonance);
    if (!layer_.highpass.empty()) highpass_.tune(frequency_at(layer_.highpass, progress), layer_.resonance);
  }

  double next() {
    double sample = carrier_.next(step_, bend_ == 0 ? 0 : bend_ * modulator_.next(step_ * layer_.modulation.ratio));
    if (!layer_.lowpass.empty()) sample = lowpass_.split(sample).low;
    return layer_.highpass.empty() ? sample : highpass_.split(sample).high;
  }

  const Layer& layer_;
  // Must be declared before `carrier_`, whose initializer reads its front.
  Sweep pitch_;
  // At least one sample, as `steer` divides by it.
  double length_;
  Oscillator carrier_;
  Oscillator modulator_{Wave::Sine, 0, 0};
  Filter lowpass_;
  Filter highpass_;
  double step_ = 0;
  double bend_ = 0;
};

}  // namespace

Signal render(const Layers& layers, const Note& note) {
  Signal sum;
  // Seeded alike in each call, so a note renders the same every time, while each strike draws its
  // own seed.
  std::mt19937 seeds;
  for (const Layer& layer : layers) {
    for (int i = 0; i < layer.count; ++i) {
      const auto seed = static_cast<uint32_t>(seeds());
      add(sum, Voice(layer, note, seed).render(), samples_in(layer.start + i * layer.every), layer.gain);
    }
  }
  return sum;
}

}  // namespace assets::synth

#pragma once

#include <span>
#include <vector>

#include "platform/audio/pcm.h"

namespace assets::synth {

constexpr double sample_rate = audio::output_rate;

/// One channel, where 1 is full scale.
using Signal = std::vector<float>;

size_t samples_in(double seconds);

/// Adds `part` from `offset` on, lengthening `sum` as needed.
void add(Signal& sum, std::span<const float> part, size_t offset, double gain = 1);

/// What is heard, `length` samples of it, once the signal has been starting anew every `length` samples for ever.
Signal wrapped(std::span<const float> signal, size_t length);

float peak_of(std::span<const float> signal);

/// Cuts off the end that stays below `level`.
void trim_end(Signal& signal, float level);

/// A 16-bit WAVE file of one or more channels of equal length.
platform::Bytes to_wave_file(std::span<const Signal> channels, double gain);

}  // namespace assets::synth

/*
 * Holds the arithmetic with which sounds are mixed, looped and stored. `add` lengthens the sum to
 * fit, and `wrapped` uses it to fold a long signal onto itself. Samples stay floats, free to pass
 * full scale, until `to_wave_file` applies the gain and makes 16-bit integers of them.
 */
#include "assets/synth/signal.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/wave_file.h"
#include "platform/math/convert.h"

namespace assets::synth {

size_t samples_in(double seconds) { return math::saturate<uint32_t>(std::round(seconds * sample_rate)); }

void add(Signal& sum, std::span<const float> part, size_t offset, double gain) {
  // An offset past the end leaves a gap of zeros.
  sum.resize(std::max(sum.size(), offset + part.size()));
  float* target = sum.data() + offset;
  for (const float sample : part) *target++ += sample * static_cast<float>(gain);
}

Signal wrapped(std::span<const float> signal, size_t length) {
  Signal sum(length);
  // With length 4, ten samples are added up as 0-3, 4-7 and 8-9.
  for (size_t start = 0; length > 0 && start < signal.size(); start += length) {
    add(sum, signal.subspan(start, std::min(length, signal.size() - start)), 0);
  }
  return sum;
}

float peak_of(std::span<const float> signal) {
  float peak = 0;
  for (const float sample : signal) peak = std::max(peak, std::abs(sample));
  return peak;
}

void trim_end(Signal& signal, float level) {
  while (!signal.empty() && std::abs(signal.back()) < level) signal.pop_back();
}

platform::Bytes to_wave_file(std::span<const Signal> channels, double gain) {
  // `front` needs at least one channel.
  std::vector<int16_t> samples(channels.size() * channels.front().size());
  for (size_t channel = 0; channel < channels.size(); ++channel) {
    // Stereo fills 0, 2, 4 from the first channel and 1, 3, 5 from the second.
    for (size_t i = channel; const float sample : channels[channel]) {
      samples[i] = math::saturate<int16_t>(sample * gain * INT16_MAX);
      i += channels.size();
    }
  }
  const auto format = audio::PcmFormat::of(static_cast<uint16_t>(channels.size()), audio::output_rate);
  return audio::make_wave_file(format, audio::sample_bytes(std::span<const int16_t>(samples)));
}

}  // namespace assets::synth

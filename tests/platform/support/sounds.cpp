/*
 * Makes sounds as 16-bit PCM and measures a tone in what was played. Tone and Level describe a
 * wave as a function of the frame number, and MakePcm turns it into samples.
 */
#include "platform/support/sounds.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "platform/audio/wave_file.h"
#include "platform/math/convert.h"

using std::numbers::pi;

audio::Pcm MakePcm(audio::PcmFormat format, size_t frames, const std::function<double(size_t)>& sample) {
  std::vector<int16_t> samples;
  for (size_t frame = 0; frame < frames; ++frame) {
    // One value is repeated for all channels of the frame. It is rounded and then held within 16
    // bits, so 40,000 becomes 32,767 instead of wrapping round.
    samples.insert(samples.end(), format.channels, math::saturate<int16_t>(std::round(sample(frame))));
  }
  const platform::ByteView bytes = audio::sample_bytes(std::span<const int16_t>(samples));
  return {format, {bytes.begin(), bytes.end()}};
}

audio::Pcm Tone(double hertz, double seconds, double amplitude, audio::PcmFormat format) {
  return MakePcm(format, math::round_to_even(seconds * format.rate), [&](size_t frame) {
    return amplitude * std::sin(2 * pi * hertz * static_cast<double>(frame) / format.rate);
  });
}

audio::Pcm Level(double value, double seconds) {
  return MakePcm(audio::output_format, math::round_to_even(seconds * audio::output_rate),
                 [&](size_t) { return value; });
}

platform::Bytes WaveFile(const audio::Pcm& sound) { return audio::make_wave_file(sound.format, sound.data); }

double ToneAmplitude(std::span<const audio::Frame> frames, double hertz, int16_t audio::Frame::*side) {
  const auto count = static_cast<double>(frames.size());
  std::complex<double> sum;
  for (double i = 0; const audio::Frame& frame : frames) {
    // A Hann window, which fades both ends so that other frequencies leak less into the result.
    // Its mean is 1.
    const double window = 1 - std::cos(2 * pi * i / count);
    sum += frame.*side * window * std::polar(1.0, 2 * pi * hertz * i++ / audio::output_rate);
  }
  // A sine of amplitude A adds up to A × count / 2, hence the factor of 2. The frames must not be
  // empty, or this is 0 / 0.
  return 2 * std::abs(sum) / count;
}

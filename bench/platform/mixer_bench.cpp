/*
 * Times how long the mixer takes for one second of sound from 32 voices. The floor is the constant
 * 1.0, that second itself, so the ratio is the share of playing time spent on mixing: a target of
 * 0.02 allows 20 ms.
 */
#include <vector>

#include "benchmark.h"
#include "platform/audio/mixer.h"
#include "platform/support/sounds.h"

namespace {

/// Mixes a second of 32 voices, which take turns at the formats.
bench::Timings MixOneSecond(std::vector<audio::PcmFormat> formats) {
  audio::Mixer mixer;
  std::vector<std::unique_ptr<audio::Buffer>> voices;
  for (size_t i = 0; i < 32; ++i) {
    // Four formats give eight voices each. The list must not be empty, as the remainder would
    // divide by zero.
    const audio::Pcm tone = Tone(440, 0.5, 1000, formats[i % formats.size()]);
    audio::Buffer& voice = *voices.emplace_back(mixer.create_buffer(tone.format, tone.data.size()));
    voice.write(0, tone.data);
    voice.set_volume(-600);
    voice.set_pan(300);
    voice.play(true);
  }
  // One second at the output rate; each timed run mixes into this same buffer.
  std::vector<audio::Frame> second(audio::output_rate);
  return {bench::best_time([&] { mixer.mix(second); }), 1.0};
}

using audio::PcmFormat;

const bench::Benchmark mixed{"Mix 32 voices of four formats", "their playing time", 0.02, [] {
                               return MixOneSecond({PcmFormat::of(2, 44100), PcmFormat::of(1, 44100),
                                                    PcmFormat::of(1, 22050), PcmFormat::of(2, 48000)});
                             }};

const bench::Benchmark resampled{"Mix 32 stereo voices, all resampled", "their playing time", 0.02,
                                 [] { return MixOneSecond({PcmFormat::of(2, 48000)}); }};

}  // namespace

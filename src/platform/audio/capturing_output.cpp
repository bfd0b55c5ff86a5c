/*
 * Draws 147 frames (44,100 / 300) from the source at each tick of the clock, recording or not, and
 * appends them to a growing list while recording is on; save turns that list into a wave file.
 */
#include "platform/audio/capturing_output.h"

#include <array>
#include <fstream>

#include "platform/audio/wave_file.h"

namespace audio {
namespace {

constexpr uint32_t ticks_per_second = 300;
static_assert(output_rate % ticks_per_second == 0, "a tick is a whole number of frames");

}  // namespace

std::optional<Driver> CapturingOutput::start(Source source) {
  ticker_ = clock_.every(1.0 / ticks_per_second, [this, source = std::move(source)] {
    std::array<Frame, output_rate / ticks_per_second> block;
    source(block);
    if (recording_) frames_.insert(frames_.end(), block.begin(), block.end());
  });
  return Driver{.name = "Capture", .version = {1, 0, 0, 0}};
}

bool CapturingOutput::save(const std::filesystem::path& file) const {
  const platform::Bytes wave = make_wave_file(output_format, sample_bytes(std::span(frames_)));
  std::ofstream stream(file, std::ios::binary);
  // Flushing first makes a failed write show in the stream's state.
  return (stream << platform::as_text(wave)).flush().good();
}

}  // namespace audio

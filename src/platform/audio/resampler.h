#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace audio {

/// Brings the channels of one sound from its own rate to `output_rate`, through a windowed-sinc filter that removes
/// whatever would alias. It adds no delay, and at the output's own rate it changes nothing. The channels keep in step,
/// so that one pass through the filter serves them all.
///
///     const Resampler::Channels input = resampler.input_for(output_size);
///     fill(input);
///     resampler.produce(output);
class Resampler {
 public:
  static constexpr size_t max_channels = 2;

  /// One span for each channel; those past the sound's own channels stay empty.
  using Channels = std::array<std::span<float>, max_channels>;

  Resampler(uint32_t rate, size_t channels);

  /// Room for the input that is still missing for `count` more output samples on each channel. The caller fills all of
  /// it.
  Channels input_for(size_t count);

  /// Writes the `count` samples of each channel that the last `input_for` made room for.
  void produce(const Channels& output);

  /// After this many samples of silence, all earlier input has come out.
  size_t memory() const;

  /// Forgets all input.
  void reset();

 private:
  struct Filter;

  static std::shared_ptr<const Filter> filter_for(uint32_t rate);

  std::shared_ptr<const Filter> filter_;
  size_t channels_;
  std::array<std::vector<float>, max_channels> input_;  ///< Each starts at the first tap of the next output sample.
  uint32_t phase_ = 0;  ///< How far that output lies between two inputs, in the filter's fractions.
};

}  // namespace audio

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace audio {

/// Brings one channel from its own rate to `output_rate`, through a windowed-sinc filter that removes whatever would
/// alias. It adds no delay, and at the output's own rate it changes nothing.
///
///     fill(resampler.input_for(output.size()));
///     resampler.produce(output);
class Resampler {
 public:
  explicit Resampler(uint32_t rate);

  /// Room for the input that is still missing for `count` more output samples. The caller fills all of it.
  std::span<float> input_for(size_t count);

  void produce(std::span<float> output);

  /// After this many samples of silence, all earlier input has come out.
  size_t memory() const;

  /// Forgets all input.
  void reset();

 private:
  struct Filter;

  static std::shared_ptr<const Filter> filter_for(uint32_t rate);

  std::shared_ptr<const Filter> filter_;
  std::vector<float> input_;  ///< Starts at the first tap of the next output sample.
  uint32_t phase_ = 0;        ///< How far that output lies between two inputs, in the filter's fractions.
};

}  // namespace audio

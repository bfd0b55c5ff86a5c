#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/pcm.h"

namespace audio {

/// What the log and the system information say about an output.
struct Driver {
  std::string name;  ///< UTF-8, as is `file_name`.
  std::string file_name;
  std::array<uint16_t, 4> version{};  ///< Major, minor, build, revision.
};

/// Where the mixed sound goes, in `output_format`. Every host has one.
class Output {
 public:
  /// Fills the frames that are heard next. It may be called on another thread.
  using Source = std::function<void(std::span<Frame>)>;

  virtual ~Output() = default;

  /// Starts drawing on `source`, in place of any earlier one. Answers nothing when there is no sound device.
  virtual std::optional<Driver> start(Source source) = 0;

  /// The source is not called any more once this has returned.
  virtual void stop() = 0;
};

/// The machine's default sound device. Nothing is opened before `start`.
std::unique_ptr<Output> make_speaker_output();

}  // namespace audio

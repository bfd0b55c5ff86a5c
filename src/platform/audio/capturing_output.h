#pragma once

#include <filesystem>
#include <vector>

#include "platform/audio/output.h"
#include "platform/host/clock.h"

namespace audio {

/// An output that mixes as a virtual clock advances, and can record what would have been heard.
class CapturingOutput final : public Output {
 public:
  explicit CapturingOutput(platform::Clock& clock) : clock_(clock) {}

  std::optional<Driver> start(Source source) override;
  void stop() override { ticker_.reset(); }

  /// Keeps all that is mixed from now on, which takes 10 MB a minute. Without this it is mixed and dropped.
  void record() { recording_ = true; }

  const std::vector<Frame>& frames() const { return frames_; }

  /// Writes the recording as a WAVE file, and answers whether that worked.
  bool save(const std::filesystem::path& file) const;

 private:
  platform::Clock& clock_;
  bool recording_ = false;
  std::vector<Frame> frames_;
  std::unique_ptr<platform::Ticker> ticker_;
};

}  // namespace audio

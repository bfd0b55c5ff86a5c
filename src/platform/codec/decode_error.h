#pragma once

#include <stdexcept>

namespace audio {

/// Compressed sound cannot be decoded. The text is for the log.
class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace audio

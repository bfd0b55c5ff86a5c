/*
 * Keeps a looping buffer supplied: each refill asks the source for as many bytes as have been
 * played and writes them over those.
 */
#include "platform/audio/ring.h"

namespace audio {

Ring::Ring(Buffer& buffer, size_t filled, Source source) : buffer_(buffer), source_(std::move(source)) {
  if (filled < buffer_.size()) write(filled, buffer_.size() - filled);
}

void Ring::refill(size_t min_bytes) {
  const size_t free = free_bytes();
  if (free < min_bytes) return;
  write(replaced_ % buffer_.size(), free);
  replaced_ += free;
}

size_t Ring::free_bytes() const {
  // With a size of 100, 90 bytes replaced and the cursor at 20, this gives 30. A full lap would
  // read as 0.
  return (buffer_.play_cursor() + buffer_.size() - replaced_ % buffer_.size()) % buffer_.size();
}

void Ring::write(size_t offset, size_t size) {
  platform::Bytes bytes(size, buffer_.format().silence());
  source_(bytes);
  buffer_.write(offset, bytes);
}

}  // namespace audio

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/data/bytes.h"

struct z_stream_s;

/// The game's one compression is deflate without a wrapper, which zlib calls by this window size.
constexpr int raw_deflate_window_bits = -15;

/// False when no stream of `packed_size` bytes can yield `size`. Ask before allocating what a stored size claims.
constexpr bool CanInflateTo(uint64_t packed_size, uint64_t size) {
  constexpr uint64_t best_ratio = 1032;
  return size / best_ratio <= packed_size;
}

/// Nothing for an unknown level, or for 2 GiB and more.
std::optional<platform::Bytes> Deflate(int level, platform::ByteView data);

/// Inflates a stream that arrives in pieces, straight into its destination. What does not fit is counted and dropped.
class ZStream {
 public:
  /// The destination and each piece are smaller than 4 GiB.
  explicit ZStream(std::span<uint8_t> destination);
  ~ZStream();

  /// False when the stream is damaged. Bytes after its end are ignored.
  bool Push(platform::ByteView packed);

  bool HasEnded() const;
  uint64_t InflatedSize() const;

 private:
  std::unique_ptr<z_stream_s> stream_;
  platform::Bytes overflow_;
  int status_;
};

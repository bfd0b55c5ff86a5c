#pragma once

#include <string_view>
#include <utility>

#include "platform/data/bytes.h"

namespace platform {

/// Builds the stored layouts that `ByteReader` reads. Calls can be chained.
class ByteWriter {
 public:
  size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }
  Bytes take() { return std::exchange(bytes_, {}); }

  ByteWriter& write_bytes(ByteView bytes);
  ByteWriter& write_terminated_text(std::string_view text);

  /// As much of the text as fits into `size` bytes with its terminator, padded with zeros.
  ByteWriter& write_text_field(std::string_view text, size_t size);

  template <Stored T>
  ByteWriter& write(const T& value) {
    return write_bytes(object_bytes(value));
  }

  /// Replaces a value written before, such as a size that was not known yet.
  template <Stored T>
  void patch(size_t position, const T& value) {
    patch_bytes(position, object_bytes(value));
  }

 private:
  void patch_bytes(size_t position, ByteView bytes);

  Bytes bytes_;
};

}  // namespace platform

#pragma once

#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/data/bytes.h"

namespace platform {

/// Stored bytes are not what their format promises. A loader catches this once, where it knows the file's name.
class MalformedData : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads stored layouts. Whatever would reach past the end throws `MalformedData`, before anything is allocated.
/// Views that it returns point into the bytes it was given.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }
  bool at_end() const { return remaining() == 0; }

  void seek(size_t position);
  void skip(size_t size) { read_bytes(size); }

  ByteView read_bytes(size_t size) {
    if (size > remaining()) throw_overrun();
    position_ += size;
    return bytes_.subspan(position_ - size, size);
  }

  template <Stored T>
  T read() {
    T value;
    std::memcpy(static_cast<void*>(&value), read_bytes(sizeof value).data(), sizeof value);
    return value;
  }

  template <Stored T>
  std::vector<T> read_array(size_t count) {
    if (count > remaining() / sizeof(T)) throw_overrun();
    std::vector<T> values(count);
    const ByteView bytes = read_bytes(count * sizeof(T));
    if (count > 0) std::memcpy(static_cast<void*>(values.data()), bytes.data(), bytes.size());
    return values;
  }

  /// The text in front of the next zero byte, which must exist and is passed too.
  std::string_view read_terminated_text();

  /// The text in a field of `size` bytes, with or without a terminator.
  std::string_view read_text_field(size_t size);

 private:
  [[noreturn]] static void throw_overrun();

  ByteView bytes_;
  size_t position_ = 0;
};

}  // namespace platform

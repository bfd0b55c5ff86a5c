#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/data/bytes.h"
#include "platform/files/file_error.h"

namespace platform {

/// A file on disk that is read or written piece by piece, such as streamed music or a download.
class FileHandle {
 public:
  /// The modes that write also create the folders of the path.
  enum class Mode { Read, Overwrite, Append, CreateNew };

  FileHandle() = default;
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  ~FileHandle() { close(); }

  /// Closes the file that it held before.
  bool open(std::string_view game_path, Mode mode);
  void close();

  bool is_open() const { return descriptor_ >= 0; }
  uint64_t size() const;

  /// Why the last `open`, `write` or `flush` that failed did so.
  FileError last_error() const { return last_error_; }

  /// Answers the bytes read: fewer only at the end of the file or on an error. Threads may read at the same time.
  size_t read_at(uint64_t position, std::span<uint8_t> destination) const;

  /// Nothing, and no allocation, when the file does not hold that many bytes there.
  std::optional<Bytes> read_exactly(uint64_t position, size_t count) const;

  bool write(ByteView bytes);

  /// Waits until all that was written is on the disk.
  bool flush();

 private:
  bool check(bool succeeded);

  int descriptor_ = -1;
  FileError last_error_ = FileError::None;
};

}  // namespace platform

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/archive/pak_format.h"
#include "platform/data/byte_reader.h"
#include "platform/files/file_handle.h"

struct ArchiveEntry {
  std::string name;  ///< In lower case.
  PakRecord record;
  std::vector<ArchiveEntry> children;
};

/// One open ".pak" file. Threads may read from it at the same time.
class Archive {
 public:
  /// Throws `platform::MalformedData` when the file cannot be read or is no archive.
  explicit Archive(std::string_view path);

  /// The entries of the root. Throws `platform::MalformedData` unless every one of them is sound.
  std::vector<ArchiveEntry> ReadDirectory() const;

  /// The first `capacity` bytes of a file. Nothing when any of its data is damaged.
  std::optional<platform::Bytes> Read(const PakRecord& record, size_t capacity) const;

 private:
  std::vector<ArchiveEntry> ReadEntries(platform::ByteReader& directory, uint32_t count, int depth) const;
  bool Holds(const PakRecord& file) const;

  platform::FileHandle file_;
  uint64_t file_size_ = 0;
  uint64_t directory_start_ = 0;
  uint64_t data_start_ = 0;
  PakDirectoryHeader directory_;
};

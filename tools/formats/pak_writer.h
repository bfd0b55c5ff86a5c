#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/data/byte_writer.h"
#include "platform/data/bytes.h"
#include "platform/files/file_status.h"

namespace formats {

/// Builds a ".pak" archive: `PakWriter().add("data\\a.dat", bytes).finish()`. See docs/formats/pak.md.
class PakWriter {
 public:
  /// `path` is a relative game path. Among archives that hold the same path, the latest `write_time` wins.
  PakWriter& add(std::string_view path, platform::ByteView contents, platform::FileTime write_time = 0);

  platform::Bytes finish() const;

 private:
  struct Entry {
    uint64_t offset = 0;
    uint64_t size = 0;
    uint64_t packed_size = 0;
    platform::FileTime write_time = 0;
    std::map<std::string, Entry> children;  ///< Only folders have any.
  };

  static void write_children(const Entry& folder, platform::ByteWriter& directory);

  Entry root_;
  platform::ByteWriter data_;
};

}  // namespace formats

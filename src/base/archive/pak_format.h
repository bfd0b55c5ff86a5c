#pragma once

#include <array>
#include <cstdint>

#include "platform/files/file_status.h"

// The records of a ".pak" file. See docs/formats/pak.md.

struct PakHeader {
  static constexpr std::array<char, 4> expected_magic = {'P', 'A', 'K', '\0'};

  std::array<char, 4> magic = expected_magic;
  uint16_t header_size = sizeof(PakHeader);
  uint16_t reserved_6[2] = {};
  uint16_t format = 0;
  uint32_t reserved_12 = 0;
};
static_assert(sizeof(PakHeader) == 16);

struct PakDirectoryHeader {
  uint32_t header_size = sizeof(PakDirectoryHeader);
  uint32_t reserved_4 = 0;
  uint32_t root_count = 0;
  uint32_t size = 0;
  uint32_t packed_size = 0;
  uint32_t reserved_20 = 0;
};
static_assert(sizeof(PakDirectoryHeader) == 24);

/// Its name follows, and then, for a folder, the entries inside it.
struct [[gnu::packed]] PakRecord {
  uint64_t offset = 0;  ///< From the end of the packed directory.
  uint64_t size = 0;    ///< For a folder, the low half counts its entries.
  uint32_t packed_size = 0;
  uint32_t reserved_20 = 0;
  uint32_t attributes = 0;
  platform::FileTime creation_time = 0;
  platform::FileTime access_time = 0;
  platform::FileTime write_time = 0;

  bool is_folder() const { return attributes & platform::folder_attribute; }
};
static_assert(sizeof(PakRecord) == 52);

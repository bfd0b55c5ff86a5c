/*
 * Describes files by size, attribute bits and times counted from 1601, and converts those times
 * from and to Unix seconds.
 */
#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// Steps of 100 nanoseconds since 1601 began, in UTC.
using FileTime = uint64_t;

constexpr int64_t file_time_steps_per_second = 10'000'000;
constexpr int64_t seconds_from_1601_to_1970 = 11'644'473'600;

constexpr FileTime to_file_time(int64_t seconds_since_1970, int64_t nanoseconds = 0) {
  // The shift comes before the cast, so times between 1601 and 1970 are not negative when they
  // become unsigned. Second 1 with 250 nanoseconds gives 11,644,473,601 * 10,000,000 + 2.
  return static_cast<FileTime>(seconds_since_1970 + seconds_from_1601_to_1970) * file_time_steps_per_second +
         nanoseconds / 100;
}

constexpr int64_t to_seconds_since_1970(FileTime time) {
  // Fractions of a second are dropped. The signed subtraction lets times before 1970 come out
  // negative.
  return static_cast<int64_t>(time / file_time_steps_per_second) - seconds_from_1601_to_1970;
}

constexpr uint32_t read_only_attribute = 0x01;
constexpr uint32_t hidden_attribute = 0x02;
constexpr uint32_t folder_attribute = 0x10;
constexpr uint32_t plain_file_attribute = 0x20;

struct FileStatus {
  uint64_t size = 0;
  uint32_t attributes = 0;
  FileTime creation_time = 0;
  FileTime access_time = 0;
  FileTime write_time = 0;

  bool is_folder() const { return attributes & folder_attribute; }
  bool is_hidden() const { return attributes & hidden_attribute; }
};

struct FolderEntry : FileStatus {
  std::string name;
};

}  // namespace platform

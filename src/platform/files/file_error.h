#pragma once

#include <cstdint>

namespace platform {

/// Why a file operation failed. The numbers reach the log and the player.
enum class FileError : uint32_t {
  None = 0,
  FileNotFound = 2,
  PathNotFound = 3,
  AccessDenied = 5,
  WriteProtected = 19,
  Other = 31,
  SharingViolation = 32,
  LockViolation = 33,
  AlreadyExists = 80,
  DiskFull = 112,
  InvalidName = 123,
};

/// The same for a value of `errno`.
FileError file_error(int system_error);

}  // namespace platform

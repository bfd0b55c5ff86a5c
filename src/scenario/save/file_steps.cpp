/*
 * Copies and deletes files, trying again while another program holds them. Both operations go
 * through ChangeRetrying, and MirrorFile chooses between them by whether the source exists.
 */
#include "scenario/save/file_steps.h"

#include "platform/files/file_system.h"
#include "platform/host/clock.h"

using platform::FileError;

namespace {

constexpr int most_tries = 10;
constexpr double seconds_between_tries = 0.05;

bool IsHeldByAnother(FileError error) {
  return error == FileError::SharingViolation || error == FileError::LockViolation;
}

// Only sharing and lock violations are tried again; other errors return at once. Ten tries have
// nine pauses of 0.05 seconds between them, so the sleeps add up to 0.45 seconds at most.
FileError ChangeRetrying(std::string_view path, const auto& change) {
  if (path.empty()) return FileError::PathNotFound;
  platform::clear_read_only(path);
  FileError error = change();
  for (int tries = 1; tries < most_tries && IsHeldByAnother(error); ++tries) {
    platform::host_clock().sleep(seconds_between_tries);
    error = change();
  }
  return error;
}

}  // namespace

FileError CopyFileRetrying(std::string_view target, std::string_view source) {
  if (source.empty()) return FileError::PathNotFound;
  return ChangeRetrying(target, [&] { return platform::copy_file(source, target); });
}

FileError DeleteFileRetrying(std::string_view path) {
  return ChangeRetrying(path, [&] {
    const FileError error = platform::delete_file(path);
    return error == FileError::FileNotFound || error == FileError::PathNotFound ? FileError::None : error;
  });
}

bool MirrorFile(std::string_view target, std::string_view source) {
  const FileError error = CopyFileRetrying(target, source);
  if (error != FileError::FileNotFound) return error == FileError::None;
  // FileNotFound alone does not cost the target its life: the source must also have no status when
  // asked directly.
  return !platform::file_status(source) && DeleteFileRetrying(target) == FileError::None;
}

/*
 * Finds, lists, loads and saves whole files. `LoadFile` goes through `FindFile`, which tries the
 * disk first and then the archives, so a file on disk hides an archived one of the same path. What
 * the look-up reports decides where the content is read from and how much of it.
 */
#include "base/files/file_access.h"

#include <algorithm>
#include <cstdint>

#include "base/archive/archives.h"
#include "base/files/wildcard.h"
#include "base/log/log.h"
#include "platform/files/drives.h"
#include "platform/files/file_handle.h"
#include "platform/files/file_system.h"
#include "platform/files/game_path.h"

using platform::FileHandle;

namespace {

/// Every format counts its bytes in 32 bits, some of them signed.
constexpr uint64_t max_loadable_size = INT32_MAX;

// With wildcards the first match in the listing wins, and that may be a folder.
std::optional<platform::FileStatus> StatusOnDisk(std::string_view path) {
  const std::string_view name = platform::file_name(path);
  if (name.empty()) return std::nullopt;
  if (!HasWildcards(name)) return platform::file_status(path);

  const auto matches = ListFiles(path);
  if (matches.empty()) return std::nullopt;
  return matches.front();
}

std::optional<platform::Bytes> ReadDiskFile(std::string_view path, size_t size) {
  FileHandle file;
  return file.open(path, FileHandle::Mode::Read) ? file.read_exactly(0, size) : std::nullopt;
}

}  // namespace

std::optional<FileInfo> FindFile(std::string_view path) {
  // Only the disk is searched with this completed path. The archives get the path as the caller
  // gave it.
  const std::string full_path = std::string(platform::is_absolute(path) ? "" : platform::program_drive).append(path);
  if (const auto status = StatusOnDisk(full_path)) return FileInfo{*status, full_path};
  return FindInArchives(path);
}

std::vector<platform::FolderEntry> ListFiles(std::string_view pattern) {
  auto entries = platform::list_folder(platform::folder_of(pattern));
  std::erase_if(entries, [&](const auto& entry) { return !MatchFileName(platform::file_name(pattern), entry.name); });
  return entries;
}

std::optional<platform::Bytes> LoadFile(std::string_view path, size_t max_size) try {
  const auto file = FindFile(path);
  if (!file) {
    LogPrintf("%s is not found.\r\n", path);
    return std::nullopt;
  }
  // With a `max_size` of 100, a file of 40 bytes gives 40 and one of 500 gives 100. The upper
  // limit is checked against this result, so the start of a larger file can still be loaded.
  const uint64_t size = max_size == 0 ? file->size : std::min<uint64_t>(file->size, max_size);
  if (file->is_folder() || size > max_loadable_size) return std::nullopt;
  return file->in_archive ? ReadArchiveFile(path, size) : ReadDiskFile(file->path, size);
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

bool SaveFile(std::string_view path, platform::ByteView data) {
  if (data.empty()) {
    FileHandle file;
    return file.open(path, FileHandle::Mode::Overwrite) && file.flush();
  }
  // Data with a size but a null pointer fails before the file is touched.
  return data.data() && platform::replace_file(path, data) == platform::FileError::None;
}

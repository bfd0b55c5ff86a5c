/*
 * Carries out file operations on game paths and reports failures as `FileError`. Files are read
 * whole, and they are replaced by way of a temporary file that is written, flushed and then
 * renamed over the target. A reader of the target therefore finds the old contents or the new
 * ones, never a mixture. Copying builds on the same replacement.
 */
#include "platform/files/file_system.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/drives.h"
#include "platform/files/file_handle.h"
#include "platform/files/game_path.h"
#include "platform/text/sjis.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

FileTime file_time(const statx_timestamp& time) { return to_file_time(time.tv_sec, time.tv_nsec); }

std::optional<FileStatus> host_status(const fs::path& path) {
  struct statx found;
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &found) != 0) return std::nullopt;

  const bool is_folder = S_ISDIR(found.stx_mode);
  // Not every file system records a creation time; the mask tells whether it was filled in, and
  // otherwise the time of the last write stands in for it.
  FileStatus status{.size = is_folder ? 0 : found.stx_size,
                    .attributes = is_folder ? folder_attribute : plain_file_attribute,
                    .creation_time = file_time(found.stx_mask & STATX_BTIME ? found.stx_btime : found.stx_mtime),
                    .access_time = file_time(found.stx_atime),
                    .write_time = file_time(found.stx_mtime)};
  // Only the owner's write bit counts, the same bit that `clear_read_only` sets.
  if (!(found.stx_mode & S_IWUSR)) status.attributes |= read_only_attribute;
  if (path.filename().native().starts_with('.')) status.attributes |= hidden_attribute;
  return status;
}

/// Runs `operation(host path, error code)`.
FileError on_host(std::string_view game_path, const auto& operation) {
  const auto path = host_path(game_path);
  // Without a host path the operation is not run at all, so callers that ignore the result must
  // have usable defaults.
  if (!path) return FileError::InvalidName;
  std::error_code error;
  operation(*path, error);
  return file_error(error.value());
}

/// Creates a file that nobody else uses, and answers its path.
std::string open_temporary(FileHandle& file, std::string_view folder) {
  constexpr std::string_view prefix = "HVN";
  // Starting at the process number keeps running copies of the game apart. Process 4660 tries
  // HVN1234.tmp, then HVN1235.tmp if that exists. Any other failure ends the search with the file
  // closed, so the caller must check `is_open`.
  for (unsigned number = getpid();; ++number) {
    std::string path = fmt::format("{}{}{:X}.tmp", folder, prefix, number);
    if (file.open(path, FileHandle::Mode::CreateNew) || file.last_error() != FileError::AlreadyExists) return path;
  }
}

/// Makes a change of names last.
void flush_folder(std::string_view folder) {
  FileHandle handle;
  // A rename changes the folder, not the file, so the folder itself has to be flushed. The result
  // is dropped because the rename has already taken place.
  if (handle.open(folder, FileHandle::Mode::Read)) handle.flush();
}

}  // namespace

std::optional<FileStatus> file_status(std::string_view path) {
  const auto found = host_path(path);
  return found ? host_status(*found) : std::nullopt;
}

std::vector<FolderEntry> list_folder(std::string_view folder) {
  std::vector<FolderEntry> entries;
  on_host(folder, [&](const fs::path& path, std::error_code& error) {
    // An error turns the iterator into the end, so a folder that cannot be read gives an empty
    // list, and one that fails midway a shorter one.
    for (fs::directory_iterator entry(path, error), end; entry != end; entry.increment(error)) {
      const auto name = sjis::from_utf8_exactly(entry->path().filename().native());
      const auto status = host_status(entry->path());
      // Skips names that have no exact form in the game's encoding, and entries whose status
      // cannot be read, such as a link to nothing.
      if (name && status) entries.push_back({*status, *name});
    }
  });
  // The host lists names in no fixed order. Case is ignored first; the name itself then decides
  // between "A.txt" and "a.txt", which can both exist here.
  std::ranges::sort(entries, {},
                    [](const FolderEntry& entry) { return std::pair(sjis::to_upper(entry.name), entry.name); });
  return entries;
}

FileError create_folders(std::string_view folder) {
  return on_host(folder, [](const fs::path& path, std::error_code& error) { fs::create_directories(path, error); });
}

std::optional<Bytes> read_file(std::string_view path) {
  FileHandle file;
  // An empty file gives empty bytes, not nothing.
  return file.open(path, FileHandle::Mode::Read) ? file.read_exactly(0, file.size()) : std::nullopt;
}

FileError replace_file(std::string_view path, ByteView contents) {
  const auto old = file_status(path);
  // A rename asks for write access to the folder, not to the file it replaces, so a read-only
  // target has to be refused here.
  if (old && (old->attributes & read_only_attribute)) return FileError::AccessDenied;

  FileHandle file;
  // The temporary file lies beside the target because a rename cannot cross file systems.
  const std::string temporary = open_temporary(file, folder_of(path));
  if (!file.is_open()) return file.last_error();

  // The flush comes before the rename; otherwise a power cut could leave the new name on contents
  // that never reached the disk.
  const FileError error = file.write(contents) && file.flush() ? move_file(temporary, path) : file.last_error();
  // An error here means that the rename did not happen, so the target is as it was and only the
  // temporary file has to go.
  if (error != FileError::None) delete_file(temporary);
  return error;
}

FileError move_file(std::string_view source, std::string_view target) {
  const auto from = host_path(source);
  const auto to = host_path(target);
  if (!from || !to) return FileError::InvalidName;
  if (rename(from->c_str(), to->c_str()) != 0) return file_error(errno);
  flush_folder(folder_of(target));
  return FileError::None;
}

FileError copy_file(std::string_view source, std::string_view target) {
  FileHandle file;
  if (!file.open(source, FileHandle::Mode::Read)) return file.last_error();
  const auto contents = file.read_exactly(0, file.size());
  if (!contents) return FileError::Other;

  fs::file_time_type written;
  // The time is read before the target is replaced, so that copying a file onto itself keeps it
  // too.
  on_host(source, [&](const fs::path& path, std::error_code& error) { written = fs::last_write_time(path, error); });
  if (const FileError error = replace_file(target, *contents); error != FileError::None) return error;
  // A time that cannot be set does not fail the copy, whose contents are already in place.
  on_host(target, [&](const fs::path& path, std::error_code& error) { fs::last_write_time(path, written, error); });
  return FileError::None;
}

FileError delete_file(std::string_view path) {
  const auto found = host_path(path);
  if (!found) return FileError::InvalidName;
  // `unlink` removes no folders; on Linux it fails with `EISDIR`, which becomes `AccessDenied`.
  return unlink(found->c_str()) == 0 ? FileError::None : file_error(errno);
}

FileError clear_read_only(std::string_view path) {
  return on_host(path, [](const fs::path& file, std::error_code& error) {
    // `add` leaves the other permission bits as they are; the default would replace them all.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
  });
}

}  // namespace platform

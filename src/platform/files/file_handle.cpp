/*
 * Wraps one POSIX descriptor that has a single owner: a move hands it over and leaves -1 behind.
 * Paths go through `host_path`, and `check` turns `errno` into the stored error, so it must run
 * right after the system call. Reads name their own position and do not touch a shared file
 * offset.
 */
#include "platform/files/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/drives.h"
#include "platform/files/file_system.h"
#include "platform/files/game_path.h"

namespace platform {
namespace {

int open_flags(FileHandle::Mode mode) {
  switch (mode) {
    case FileHandle::Mode::Read: return O_RDONLY;
    case FileHandle::Mode::Overwrite: return O_WRONLY | O_CREAT | O_TRUNC;
    case FileHandle::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
    // `O_EXCL` tests and creates in one step, so of two programs that want the same new name only
    // one gets it.
    case FileHandle::Mode::CreateNew: return O_WRONLY | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

}  // namespace

FileHandle::FileHandle(FileHandle&& other) noexcept { *this = std::move(other); }

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  close();
  descriptor_ = std::exchange(other.descriptor_, -1);
  last_error_ = other.last_error_;
  return *this;
}

bool FileHandle::open(std::string_view game_path, Mode mode) {
  close();
  // The result is not needed: if the folders cannot be made, opening the file fails and reports
  // why.
  if (mode != Mode::Read) create_folders(folder_of(game_path));
  const auto path = host_path(game_path);
  if (!path) {
    last_error_ = FileError::InvalidName;
    return false;
  }
  // `O_CLOEXEC` keeps the descriptor from programs started later. The mode allows reading and
  // writing for everyone, less what the user's umask removes.
  descriptor_ = ::open(path->c_str(), open_flags(mode) | O_CLOEXEC, DEFFILEMODE);
  return check(is_open());
}

void FileHandle::close() {
  if (is_open()) ::close(std::exchange(descriptor_, -1));
}

uint64_t FileHandle::size() const {
  struct stat status;
  return fstat(descriptor_, &status) == 0 ? status.st_size : 0;
}

size_t FileHandle::read_at(uint64_t position, std::span<uint8_t> destination) const {
  size_t done = 0;
  while (done < destination.size()) {
    // `pread` may deliver less than was asked, so the loop goes on behind what has arrived. A call
    // interrupted by a signal is repeated.
    const ssize_t count = TEMP_FAILURE_RETRY(
        pread(descriptor_, &destination[done], destination.size() - done, static_cast<off_t>(position + done)));
    if (count <= 0) break;
    done += count;
  }
  return done;
}

std::optional<Bytes> FileHandle::read_exactly(uint64_t position, size_t count) const {
  const uint64_t file_size = size();
  // Subtracting avoids an overflow of `position + count`. With a size of 100, position 90 and
  // count 20, only 10 bytes remain and the answer is nothing.
  if (position > file_size || count > file_size - position) return std::nullopt;
  Bytes bytes(count);
  if (read_at(position, bytes) != count) return std::nullopt;
  return bytes;
}

bool FileHandle::write(ByteView bytes) {
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(::write(descriptor_, bytes.data(), bytes.size()));
    if (!check(count >= 0)) return false;
    // A short write is no error: if 6 of 10 bytes were taken, the next round offers the other 4.
    bytes = bytes.subspan(count);
  }
  return true;
}

// Some file systems cannot flush a folder, and say so with EINVAL.
bool FileHandle::flush() { return check(fsync(descriptor_) == 0 || errno == EINVAL); }

bool FileHandle::check(bool succeeded) {
  if (!succeeded) last_error_ = file_error(errno);
  return succeeded;
}

}  // namespace platform

/*
 * Translates `errno` values into the game's error numbers, merging causes that the game does not
 * tell apart.
 */
#include "platform/files/file_error.h"

#include <cerrno>

namespace platform {

FileError file_error(int system_error) {
  switch (system_error) {
    case 0: return FileError::None;
    case ENOENT: return FileError::FileNotFound;
    // A name in the middle of the path is a file, not a folder.
    case ENOTDIR: return FileError::PathNotFound;
    case EACCES:
    case EISDIR:
    case EPERM: return FileError::AccessDenied;
    case EROFS: return FileError::WriteProtected;
    case EBUSY:
    case ETXTBSY: return FileError::SharingViolation;
    case EAGAIN: return FileError::LockViolation;
    case EEXIST: return FileError::AlreadyExists;
    case EDQUOT:
    case EFBIG:
    case ENOSPC: return FileError::DiskFull;
    case ENAMETOOLONG: return FileError::InvalidName;
    // An unlisted error must still count as a failure, so it never becomes `None`.
    default: return FileError::Other;
  }
}

}  // namespace platform

#pragma once

#include <string>

#include "platform/files/file_status.h"

/// What a look-up found out about a file or folder.
struct FileInfo : platform::FileStatus {
  std::string path;  ///< The full path on disk, or the entry's own name in lower case in an archive.
  bool in_archive = false;
};

#pragma once

#include <string_view>

#include "platform/files/file_error.h"

// Steps on the files of the save folder. They override a read-only mark, and wait up to half a second for a file that
// another program holds.

platform::FileError CopyFileRetrying(std::string_view target, std::string_view source);

/// A file that is not there counts as deleted.
platform::FileError DeleteFileRetrying(std::string_view path);

/// Makes the target what the source is: a copy of it, or missing.
bool MirrorFile(std::string_view target, std::string_view source);

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/files/file_error.h"
#include "platform/files/file_status.h"

/// Files and folders on disk, by game path.
namespace platform {

std::optional<FileStatus> file_status(std::string_view path);

/// In alphabetical order, without "." and "..", and without the names that code page 932 cannot spell.
std::vector<FolderEntry> list_folder(std::string_view folder);

/// Creates a folder and those above it.
FileError create_folders(std::string_view folder);

/// Nothing when the file cannot be read to its end.
std::optional<Bytes> read_file(std::string_view path);

/// Creates the folders and puts a new file in the place of the old one. Even if the power fails meanwhile, the file is
/// wholly old or wholly new. A read-only file is not replaced.
FileError replace_file(std::string_view path, ByteView contents);

/// Renames within one drive, over whatever has the new name.
FileError move_file(std::string_view source, std::string_view target);

/// Replaces the target as `replace_file` does. The copy keeps the source's write time.
FileError copy_file(std::string_view source, std::string_view target);

FileError delete_file(std::string_view path);
FileError clear_read_only(std::string_view path);

}  // namespace platform

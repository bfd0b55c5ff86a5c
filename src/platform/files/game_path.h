#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Game paths are code page 932 text such as "G:\\bmp\\title.png". They ignore case, and on disk a slash separates
/// names as a backslash does. These functions work on the text alone; drives.h leads from there to the host's files.
namespace platform {

/// True when the path names a drive or a network share. Any other starts at the program's folder.
bool is_absolute(std::string_view path);

/// What follows the last separator.
std::string_view file_name(std::string_view path);

/// What precedes the file name, with the separator.
std::string_view folder_of(std::string_view path);

/// The file name from its last dot on, or nothing.
std::string_view extension_of(std::string_view path);
std::string_view without_extension(std::string_view path);

/// The names that follow the drive, with "." and ".." worked out as far as they stay inside the path.
std::vector<std::string_view> names_in(std::string_view path);

/// The drive and those names, joined by single backslashes.
std::string canonical_path(std::string_view path);

/// The canonical path of `path` as seen from `folder`.
std::string combine_paths(std::string_view folder, std::string_view path);

}  // namespace platform

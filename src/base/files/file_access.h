#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/files/file_info.h"
#include "platform/data/bytes.h"
#include "platform/files/file_status.h"

// Whole files by game path, for any thread. A relative path starts at the program's folder.

/// Looks on disk and then in the archives. The last name may hold wildcards. Logs nothing.
std::optional<FileInfo> FindFile(std::string_view path);

/// The files and folders on disk whose names match the wildcards that end `pattern`, in alphabetical order.
std::vector<platform::FolderEntry> ListFiles(std::string_view pattern);

/// The contents of what `FindFile` finds, or only the first `max_size` bytes unless that is 0. No terminator follows:
/// read text through `platform::as_text`. A missing file is logged.
std::optional<platform::Bytes> LoadFile(std::string_view path, size_t max_size = 0);

/// Creates the folders and replaces the file. Whatever happens, the file is afterwards wholly old or wholly new.
bool SaveFile(std::string_view path, platform::ByteView data);

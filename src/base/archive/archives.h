#pragma once

#include <optional>
#include <string_view>

#include "base/files/file_info.h"
#include "platform/data/bytes.h"

// The mounted ".pak" archives, which together form one tree of folders below the program's. Where several hold the
// same path, the newest copy wins. The game reads them through `FindFile` and `LoadFile`. Any thread may call.

/// Mounts the archives that match, in alphabetical order. One that is refused is named in the log with the reason, and
/// the others still mount.
void MountArchives(std::string_view pattern);

/// Checks an archive and leaves indexing it to a worker. A refusal is logged.
bool MountArchive(std::string_view path);

/// True when no worker is still indexing. Never waits.
bool AreArchivesMounted();

/// Waits for the workers first. Only backslashes separate names, and the last name may hold wildcards.
std::optional<FileInfo> FindInArchives(std::string_view path);

/// The first `capacity` bytes of a file. Nothing when it is missing or damaged.
std::optional<platform::Bytes> ReadArchiveFile(std::string_view path, size_t capacity);

void CloseArchives();

/*
 * Translates game paths into host paths. The drive selects one of four folders, and the names of
 * the path are then appended one by one, spelled as on disk where they exist. The folders are
 * shared by all threads behind a mutex and stay empty until `use_folders` fills them, so lookups
 * before that find nothing.
 */
#include "platform/files/drives.h"

#include <mutex>

#include "platform/files/folder_index.h"
#include "platform/files/game_path.h"
#include "platform/files/user_folders.h"
#include "platform/text/sjis.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::pair<std::string_view, fs::path HostFolders::*> drives[] = {
    {program_drive, &HostFolders::program},
    {settings_drive, &HostFolders::settings},
    {temporary_drive, &HostFolders::temporary},
    {documents_drive, &HostFolders::documents},
};

std::mutex folders_mutex;

// Never destroyed, because the destructors of other statics still log.
HostFolders& current_folders() {
  static auto& folders = *new HostFolders;
  return folders;
}

fs::path root_of(std::string_view game_path) {
  const std::scoped_lock lock(folders_mutex);
  // A relative path starts in the program's folder. The result is copied while the lock is held,
  // so a concurrent `use_folders` cannot change it halfway.
  if (!is_absolute(game_path)) return current_folders().program;
  for (const auto& [drive, folder] : drives) {
    if (sjis::starts_with_ignoring_case(game_path, drive.substr(0, 2))) return current_folders().*folder;
  }
  return {};
}

bool is_valid_name(std::string_view utf8_name) {
  using namespace std::string_view_literals;
  // The `sv` suffix keeps the zero byte in the set; as a plain C string the set would end there
  // and be empty.
  return utf8_name != ".." && utf8_name.find_first_of("\0/:*?"sv) == std::string_view::npos;
}

}  // namespace

HostFolders HostFolders::standard() {
  return {.program = program_file().parent_path(),
          .settings = user_settings_folder(),
          .temporary = user_temporary_folder(),
          .documents = user_documents_folder()};
}

HostFolders HostFolders::with_user_folder(const fs::path& folder) const {
  return {.program = program, .settings = folder / "settings", .temporary = folder / "temporary", .documents = folder};
}

void use_folders(const HostFolders& folders) {
  const std::scoped_lock lock(folders_mutex);
  for (const auto& [drive, folder] : drives) {
    std::error_code error;
    // An absolute folder stays right when the working directory changes. On failure the path is
    // empty, which leaves the drive missing.
    current_folders().*folder = fs::absolute(folders.*folder, error);
  }
}

std::optional<fs::path> host_path(std::string_view game_path) {
  fs::path path = root_of(game_path);
  if (path.empty()) return std::nullopt;

  bool exists = true;
  for (const std::string_view game_name : names_in(game_path)) {
    const std::string name = sjis::to_utf8(game_name);
    if (!is_valid_name(name)) return std::nullopt;
    // Below a name that does not exist nothing else can, so the disk is no longer searched and the
    // remaining names are kept as given.
    const auto spelling = exists ? spelling_on_disk(path, name) : std::nullopt;
    exists = spelling.has_value();
    path /= spelling.value_or(name);
  }
  return path;
}

std::string display_path(std::string_view game_path) {
  const auto path = host_path(game_path);
  if (!path) return std::string(game_path);
  // Appending an empty name adds a closing slash, so a game path without a file name still reads
  // as a folder.
  return sjis::from_utf8((file_name(game_path).empty() ? *path / "" : *path).native());
}

fs::path program_file() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error);
}

}  // namespace platform

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The game sees four folders of the host, each as a drive. So their names need not fit its code page, they can be
/// redirected, and no game path leads out of them.
namespace platform {

constexpr std::string_view program_drive = "G:\\";
constexpr std::string_view settings_drive = "S:\\";
constexpr std::string_view temporary_drive = "T:\\";
constexpr std::string_view documents_drive = "U:\\";

/// An empty folder leaves its drive missing.
struct HostFolders {
  std::filesystem::path program;
  std::filesystem::path settings;
  std::filesystem::path temporary;
  std::filesystem::path documents;

  /// The folder of the program file, and those of the user who runs it.
  static HostFolders standard();

  /// The same installation, with all that the game writes below one folder.
  HostFolders with_user_folder(const std::filesystem::path& folder) const;
};

/// Until `main` calls this no drive exists, so a test or a tool never touches the player's files by accident.
void use_folders(const HostFolders& folders);

/// The host's name for a game path. Names that exist are spelled as on disk, the others as given.
/// Nothing for a missing drive or a path that climbs out of its drive.
std::optional<std::filesystem::path> host_path(std::string_view game_path);

/// The host's name in code page 932, for a person to read.
std::string display_path(std::string_view game_path);

/// The host's name of the running program.
std::filesystem::path program_file();

}  // namespace platform

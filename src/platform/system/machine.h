#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Facts about the machine, for the support report. Texts are in code page 932.
namespace platform {

/// Such as "Debian GNU/Linux 12 (bookworm) (x86_64) 6.1.0-18-amd64".
std::string operating_system_name();

/// The language of the user's locale.
std::string language_name();

uint64_t physical_memory_size();

/// The volume on which the folder behind a drive lies.
struct Volume {
  enum class Type { Fixed, Removable, Remote, Optical, Memory };

  Type type = Type::Fixed;
  uint64_t total_bytes = 0;
  uint64_t free_bytes = 0;
  bool holds_system = false;
};

/// Nothing for a missing drive.
std::optional<Volume> volume_of(std::string_view game_path);

}  // namespace platform

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// How a folder of the host spells a name whose case is unknown. Folders are remembered until they change.
/// Any thread may ask.
std::optional<std::string> spelling_on_disk(const std::filesystem::path& folder, const std::string& utf8_name);

}  // namespace platform

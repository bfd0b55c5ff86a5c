#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// The value of a line NAME="value" in one of the host's configuration files; empty when there is none.
std::string read_variable(const std::filesystem::path& file, std::string_view name);

}  // namespace platform

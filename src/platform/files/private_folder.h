#pragma once

#include <string_view>

namespace platform {

/// Makes a folder that only the user can enter, and those above it. An existing one must be the user's own real
/// folder, not a link; it loses the access of others. False when it cannot be made so.
bool make_private_folder(std::string_view game_path);

}  // namespace platform

#pragma once

#include <string_view>

namespace platform {

/// Lets the user run a file, and starts it in a folder of its choosing. It goes on after this program has ended.
/// False when it could not be started.
bool start_program(std::string_view game_path, std::string_view working_folder);

}  // namespace platform

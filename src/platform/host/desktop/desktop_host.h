#pragma once

#include <memory>
#include <string_view>

#include "platform/host/host.h"

namespace platform {

/// The host of a player's desktop. There is at most one, and `program_name` names it to the system.
/// Without a display the process ends here, with a message on standard error.
std::unique_ptr<Host> make_desktop_host(std::string_view program_name);

}  // namespace platform

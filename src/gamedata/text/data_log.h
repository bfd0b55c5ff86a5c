#pragma once

#include <cstdint>
#include <iosfwd>

#include "vlib/log/logstream.h"

namespace velmo {

/// Where messages about the game's data come from.
constexpr log_site_t data_log_site(int line) { return {"battle\\btInfo", line}; }

/// "none", "pc", "en", or else "group(7)".
std::ostream& print_group(std::ostream& out, int32_t side);

/// "north", "east", "south", "west", or else "dir(7)".
std::ostream& print_direction(std::ostream& out, int32_t direction);

}  // namespace velmo

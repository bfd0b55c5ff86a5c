#pragma once

#include <cstdint>

// The key that opens a context menu, beside the right Ctrl key.

namespace scan_code {
inline constexpr uint8_t menu = 0xDD;
}

namespace virtual_key {
inline constexpr uint8_t menu = 93;
}

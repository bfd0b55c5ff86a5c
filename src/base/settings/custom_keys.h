#pragma once

#include <cstdint>

constexpr int custom_key_count = 12;

/// The scan code that the player gave to a slot, or 0. A code above 255 means no key either.
/// Once the table has been found it is not read again, so a change takes effect at the next start.
uint32_t GetCustomKey(int index);

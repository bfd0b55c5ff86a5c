#pragma once

#include <cstdint>
#include <string>

/// Such as "1023byte", "2KB" or "3.50MB".
std::string FormatByteSize(int64_t bytes);

#pragma once

#include <string_view>

#include "platform/gfx/format.h"

// For the log and the settings, which may hold formats that the device cannot make.

/// Such as "X8R8G8B8", or "Unknown".
std::string_view GetFormatName(gfx::Format format);

/// 0 for compressed, video and unknown formats.
int GetFormatBitsPerPixel(gfx::Format format);

#pragma once

#include <optional>

#include "platform/data/bytes.h"

namespace platform {

/// How a file stores its pixels.
enum class StoredPixels { Rgb, Argb, Palette };

/// Reads no more than the header, so the start of a file will do. Nothing when only decoding can tell.
std::optional<StoredPixels> peek_stored_pixels(ByteView start_of_file);

}  // namespace platform

#pragma once

#include <optional>

#include "platform/data/bytes.h"
#include "platform/math/rect.h"

namespace platform {

/// How a file stores its pixels.
enum class StoredPixels { Rgb, Argb, Palette };

/// Reads no more than the header, so the start of a file will do. Nothing when only decoding can tell.
std::optional<StoredPixels> peek_stored_pixels(ByteView start_of_file);

/// The size that a PNG, BMP or JPEG file announces, from its header alone. Nothing for a file of another kind or a
/// header that is cut short; a JPEG file names its size after its tables.
std::optional<math::Size> peek_image_size(ByteView file);

/// Whether every chunk of a PNG file, up to its closing one, lies within the file.
bool has_whole_png_chunks(ByteView file);

}  // namespace platform

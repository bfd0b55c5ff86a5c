#pragma once

#include <optional>

#include "platform/data/bytes.h"
#include "platform/gfx/format.h"
#include "platform/image/image_file.h"

/// The TGA part of `decode_image`: true colour of 15, 16, 24 or 32 bits a pixel, grey of 8 (or 16 with alpha) and
/// palettes of 8 bits, plain or run-length encoded, with the first row at the top or the bottom. A TGA file has no
/// signature, so it is the last format tried.
namespace platform {

std::optional<DecodedImage> decode_tga(ByteView file);
/// From the header alone.
std::optional<gfx::Format> tga_stored_format(ByteView file);

}  // namespace platform

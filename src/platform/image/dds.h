#pragma once

#include <optional>

#include "platform/data/bytes.h"
#include "platform/gfx/format.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"

/// The DDS half of `decode_image` and `encode_image`: pictures and cube maps of 8 to 32 bits a pixel, or compressed
/// with DXT1, DXT3 or DXT5, with their stored mip levels. It writes 32 bits a pixel and one level.
namespace platform {

bool is_dds(ByteView file);
std::optional<DecodedImage> decode_dds(ByteView file);
/// From the header alone.
std::optional<gfx::Format> dds_stored_format(ByteView file);
Bytes encode_dds(const Image& image, ImageChannels channels);

}  // namespace platform

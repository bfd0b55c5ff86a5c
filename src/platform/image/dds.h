#pragma once

#include <optional>

#include "platform/data/bytes.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"

/// The DDS half of `decode_image` and `encode_image`: uncompressed pictures and cube maps of 8 to 32 bits a pixel.
/// Stored mip levels are passed over.
namespace platform {

bool is_dds(ByteView file);
std::optional<DecodedImage> decode_dds(ByteView file);
Bytes encode_dds(const Image& image, ImageChannels channels);

}  // namespace platform

#pragma once

#include <optional>

#include "platform/data/bytes.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"

/// The part of `decode_image` and `encode_image` that SDL_image does.
namespace platform {

std::optional<DecodedImage> decode_png_jpeg_or_bmp(ByteView file);
std::optional<Bytes> encode_png(const Image& image, ImageChannels channels);
std::optional<Bytes> encode_jpeg(const Image& image);

}  // namespace platform

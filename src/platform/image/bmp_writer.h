#pragma once

#include "platform/data/bytes.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"

/// The BMP half of `encode_image`: 24 bits a pixel, or 32 with a header that declares the alpha channel.
namespace platform {

Bytes encode_bmp(const Image& image, ImageChannels channels);
Bytes encode_dib(const Image& image, ImageChannels channels);

}  // namespace platform

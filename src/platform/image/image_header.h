#pragma once

#include <cstdint>
#include <optional>

#include "platform/data/bytes.h"
#include "platform/gfx/format.h"
#include "platform/math/rect.h"

namespace platform {

struct ChannelMasks {
  uint32_t red = 0, green = 0, blue = 0, alpha = 0;

  bool operator==(const ChannelMasks&) const = default;
};

/// The format whose pixels have these bits and channels, where one has. Luminance lies under the red mask.
std::optional<gfx::Format> format_with_masks(uint32_t bits, const ChannelMasks& masks, bool luminance = false);

/// The format in which a PNG, BMP, DIB or JPEG file stores its pixels, read from the start of the file: its header,
/// and for a PNG the chunks before its pixels, which may name a transparent colour. Nothing for a file of another kind,
/// one cut short before it tells, or a layout that no format names.
std::optional<gfx::Format> peek_png_bmp_dib_or_jpeg_format(ByteView start_of_file);

/// The size that a PNG, BMP or JPEG file announces, from its header alone. Nothing for a file of another kind or a
/// header that is cut short; a JPEG file names its size after its tables.
std::optional<math::Size> peek_image_size(ByteView file);

/// Whether every chunk of a PNG file, up to its closing one, lies within the file.
bool has_whole_png_chunks(ByteView file);

}  // namespace platform

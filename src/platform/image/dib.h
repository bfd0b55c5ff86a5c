#pragma once

#include <optional>

#include "platform/data/bytes.h"

/// A DIB is a BMP without its file header: its info header comes first.
namespace platform {

/// The BMP file that the DIB would be with its file header, or nothing when the bytes do not start like a DIB.
std::optional<Bytes> bmp_from_dib(ByteView dib);

}  // namespace platform

#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/data/bytes.h"
#include "platform/image/image.h"
#include "platform/math/rect.h"

/// The S3 block compressions of DDS files: each block of 4 × 4 pixels is stored in 8 bytes (DXT1) or 16 (DXT3, DXT5),
/// row by row of blocks, and a picture whose sides are not multiples of 4 fills its last blocks only partly.
namespace platform {

enum class BlockCompression : uint32_t { Dxt1, Dxt3, Dxt5 };

inline constexpr int block_edge = 4;

size_t block_size(BlockCompression compression);

/// The bytes that a picture of this size takes.
size_t compressed_size(BlockCompression compression, math::Size size);

/// `blocks` holds at least `compressed_size` bytes. DXT1 blocks of three colours make their fourth transparent black;
/// the colour half of DXT3 and DXT5 blocks always has four.
Image decompress_blocks(BlockCompression compression, ByteView blocks, math::Size size);

}  // namespace platform

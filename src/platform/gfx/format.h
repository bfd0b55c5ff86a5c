#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/data/bytes.h"
#include "platform/image/block_compression.h"

namespace gfx {

/// How a pixel lies in memory: a little-endian number with its channels named from the top bit down. L is luminance, X
/// is unused, D is depth and S is stencil. The numbers are stored in the settings.
enum class Format : uint32_t {
  Unknown = 0,
  R8G8B8 = 20,
  A8R8G8B8 = 21,
  X8R8G8B8 = 22,
  R5G6B5 = 23,
  X1R5G5B5 = 24,
  A1R5G5B5 = 25,
  A4R4G4B4 = 26,
  A8 = 28,
  X4R4G4B4 = 30,
  A8B8G8R8 = 32,
  X8B8G8R8 = 33,
  // These five name how image files store their pixels; no texture has them.
  A2B10G10R10 = 31,
  A2R10G10B10 = 35,
  A16B16G16R16 = 36,
  A8P8 = 40,
  P8 = 41,
  L8 = 50,
  A8L8 = 51,
  A4L4 = 52,
  D32 = 71,
  D15S1 = 73,
  D24S8 = 75,
  D24X8 = 77,
  D24X4S4 = 79,
  D16 = 80,
  R16F = 111,
  R32F = 114,
  DXT1 = 0x31545844,  ///< Blocks of 4 × 4 pixels, see platform/image/block_compression.h. The number spells "DXT1".
  DXT3 = 0x33545844,
  DXT5 = 0x35545844,
};

/// Whether a texture, which may also be a render target, can have this format. Any number may be asked about.
bool is_texture_format(Format format);
bool is_float_format(Format format);
bool is_compressed_format(Format format);
bool is_depth_format(Format format);
bool has_alpha(Format format);
int depth_bits(Format format);
int stencil_bits(Format format);

/// 0 for anything but an uncompressed texture format.
int bytes_per_pixel(Format format);

/// The block compression of a compressed format.
std::optional<platform::BlockCompression> block_compression(Format format);
Format compressed_format(platform::BlockCompression compression);

/// Convert a run of pixels between an uncompressed texture format and ARGB. `stored` holds as many pixels as `argb`. A
/// format without alpha reads as opaque, and a float format as its value in red, with full green and blue.
void pack_pixels(Format format, std::span<const uint32_t> argb, std::span<uint8_t> stored);
void unpack_pixels(Format format, platform::ByteView stored, std::span<uint32_t> argb);

}  // namespace gfx

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/image/image.h"

/// Small picture files written byte by byte, as other programs write them, for the readers' tests.
namespace platform::test {

struct TgaLayout {
  int bits = 24;                  ///< 8 writes grey, or palette indices with `palette`.
  bool run_length = false;        ///< Each row in runs of one repeated pixel or of pixels as they are.
  bool top_first = false;         ///< The first stored row is the top one.
  int alpha_bits = 0;             ///< As the descriptor says.
  std::vector<uint32_t> palette;  ///< ARGB entries, stored in 24 bits; the picture's pixels must be among them.
};

/// The picture's pixels in the layout's form: 16 bits keep five of each channel and one of alpha.
Bytes tga_file(const Image& picture, const TgaLayout& layout);

/// A BMP of 32 bits without its 14-byte file header, with masks after a short info header.
Bytes dib_file(const Image& picture);

/// The blocks of a 4 × 4 block: DXT1 or the colour half of DXT3 and DXT5.
struct ColourBlock {
  uint16_t first = 0, second = 0;  ///< R5G6B5
  uint32_t indices = 0;            ///< Two bits a pixel, the first pixel in the lowest.
};

/// Four-letter code "DXT1", "DXT3" or "DXT5"; `levels` are the stored levels, each its blocks in order. A DXT3 or DXT5
/// block is its 8 bytes of alpha and then its colour block.
Bytes dds_file(const char* code, int width, int height, std::span<const Bytes> levels);

Bytes colour_block(const ColourBlock& block);

/// A plain encoder for pictures whose sides are multiples of 4: each block between its darkest and lightest colour,
/// and for DXT5 its least and most opaque alpha. Smaller levels are made by dropping every other pixel.
Bytes dxt_file(const char* code, const Image& picture, int levels = 1);

}  // namespace platform::test

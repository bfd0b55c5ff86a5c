/*
 * Decodes DXT pictures block by block into 32-bit pixels. Each stored block is expanded into a 4 ×
 * 4 array, colours first and then any separate alpha, and copied to its place in the image. The
 * input is read strictly forward, one block size per step, so the loops must visit blocks in
 * stored order: left to right, then down.
 */
#include "platform/image/block_compression.h"

#include <array>
#include <cstring>

#include "platform/image/argb.h"

namespace platform {
namespace {

using Block = std::array<uint32_t, block_edge * block_edge>;

constexpr size_t colour_half = 8;
constexpr int pixels_in_block = block_edge * block_edge;

uint64_t little_endian(const uint8_t* bytes, size_t count) {
  uint64_t value = 0;
  // Runs from the last byte to the first, so bytes 0x34, 0x12 give 0x1234. Eight bytes are the
  // most that fit.
  for (size_t i = count; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

uint32_t expand_565(uint32_t stored) {
  const uint32_t red = stored >> 11 & 0x1F, green = stored >> 5 & 0x3F, blue = stored & 0x1F;
  // Adding about half the divisor rounds to nearest: red 16 becomes 4095 / 31 = 132, where plain
  // truncation would give 131. The ends stay exact, 0 to 0 and 31 to 255.
  return argb::pack(255, (red * 255 + 15) / 31, (green * 255 + 31) / 63, (blue * 255 + 15) / 31);
}

/// `part` thirds (or halves, with `parts` 2) of the way from one colour to the other, channel by channel.
uint32_t between(uint32_t from, uint32_t to, uint32_t part, uint32_t parts) {
  const auto channel = [&](int shift) {
    const uint32_t a = from >> shift & 0xFF, b = to >> shift & 0xFF;
    // Truncates: a third of the way from 10 to 20 is (20 + 20) / 3 = 13.
    return (a * (parts - part) + b * part) / parts;
  };
  return argb::pack(255, channel(16), channel(8), channel(0));
}

/// The palette of a colour half, and its sixteen two-bit indices.
void decode_colours(const uint8_t* half, bool may_have_three, Block& block) {
  const auto first = static_cast<uint32_t>(little_endian(half, 2));
  const auto second = static_cast<uint32_t>(little_endian(half + 2, 2));
  const uint32_t c0 = expand_565(first), c1 = expand_565(second);
  std::array<uint32_t, 4> palette{c0, c1, between(c0, c1, 1, 3), between(c0, c1, 2, 3)};
  // The order of the two stored 16-bit values selects the palette, so they are compared before
  // expansion; equal values also select three colours.
  if (may_have_three && first <= second) palette = {c0, c1, between(c0, c1, 1, 2), argb::transparent};
  const auto indices = static_cast<uint32_t>(little_endian(half + 4, 4));
  // The lowest two bits belong to the top left pixel, and the rest follow row by row.
  for (int i = 0; i < pixels_in_block; ++i) block[i] = palette[indices >> (2 * i) & 3];
}

/// Sixteen alphas of four bits.
void decode_explicit_alpha(const uint8_t* half, Block& block) {
  const uint64_t alphas = little_endian(half, 8);
  for (int i = 0; i < pixels_in_block; ++i) {
    // Multiplying by 0x11 repeats the four bits, so 0xA becomes 0xAA and 0xF becomes a full 0xFF.
    block[i] = argb::with_alpha(block[i], (alphas >> (4 * i) & 0xF) * 0x11);
  }
}

/// Two end points and sixteen three-bit indices into the eight alphas between them, or six and the two extremes.
void decode_interpolated_alpha(const uint8_t* half, Block& block) {
  const uint32_t a0 = half[0], a1 = half[1];
  std::array<uint32_t, 8> alphas{a0, a1};
  if (a0 > a1) {
    // Six steps between the end points: 210 and 70 give 190, 170, 150, 130, 110 and 90.
    for (uint32_t i = 1; i < 7; ++i) alphas[i + 1] = (a0 * (7 - i) + a1 * i) / 7;
  } else {
    // Four steps here: 50 and 100 give 60, 70, 80 and 90, which leaves two entries for the
    // extremes.
    for (uint32_t i = 1; i < 5; ++i) alphas[i + 1] = (a0 * (5 - i) + a1 * i) / 5;
    alphas[6] = 0;
    alphas[7] = 255;
  }
  const uint64_t indices = little_endian(half + 2, 6);
  for (int i = 0; i < pixels_in_block; ++i) block[i] = argb::with_alpha(block[i], alphas[indices >> (3 * i) & 7]);
}

Block decode_block(BlockCompression compression, const uint8_t* stored) {
  Block block;
  switch (compression) {
    case BlockCompression::Dxt1: decode_colours(stored, true, block); break;
    case BlockCompression::Dxt3:
      // Colours must come first: they fill the uninitialised block with opaque pixels, and the
      // alpha step then replaces just the top byte.
      decode_colours(stored + colour_half, false, block);
      decode_explicit_alpha(stored, block);
      break;
    case BlockCompression::Dxt5:
      decode_colours(stored + colour_half, false, block);
      decode_interpolated_alpha(stored, block);
      break;
  }
  return block;
}

void place_block(const Block& block, int block_x, int block_y, Image& image) {
  for (int y = 0; y < block_edge; ++y) {
    for (int x = 0; x < block_edge; ++x) {
      const int image_x = block_x * block_edge + x, image_y = block_y * block_edge + y;
      // Drops the padding of partly filled blocks: at width 6, the second block's last two columns
      // fall outside.
      if (image_x < image.width() && image_y < image.height()) image.at(image_x, image_y) = block[y * block_edge + x];
    }
  }
}

// Rounds up, so 4 pixels need one block and 5 need two.
int blocks_across(int32_t length) { return (length + block_edge - 1) / block_edge; }

}  // namespace

size_t block_size(BlockCompression compression) { return compression == BlockCompression::Dxt1 ? 8 : 16; }

size_t compressed_size(BlockCompression compression, math::Size size) {
  // A negative side could otherwise yield a negative block count, which turns huge as a `size_t`.
  if (size.width <= 0 || size.height <= 0) return 0;
  // The product is formed in `size_t` from the left. A 6 × 5 picture in DXT1 takes 8 * 2 * 2 = 32
  // bytes.
  return block_size(compression) * blocks_across(size.width) * blocks_across(size.height);
}

Image decompress_blocks(BlockCompression compression, ByteView blocks, math::Size size) {
  Image image(size);
  const uint8_t* next = blocks.data();
  for (int block_y = 0; block_y < blocks_across(size.height); ++block_y) {
    for (int block_x = 0; block_x < blocks_across(size.width); ++block_x) {
      place_block(decode_block(compression, next), block_x, block_y, image);
      next += block_size(compression);
    }
  }
  return image;
}

}  // namespace platform

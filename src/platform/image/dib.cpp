/*
 * Turns a DIB into a BMP by putting the 14-byte file header in front of it. The one field that
 * takes work is the pixel offset, which is worked out from the info header, the masks and the
 * palette. That same walk decides whether the bytes look like a DIB at all, so unrelated data
 * gives an empty result.
 */
#include "platform/image/dib.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"

namespace platform {
namespace {

constexpr uint32_t file_header_size = 14;
constexpr uint32_t core_header_size = 12;
constexpr std::array info_header_sizes{40u, 52u, 56u, 108u, 124u};
constexpr uint32_t masked_pixels = 3;
constexpr uint32_t masked_pixels_with_alpha = 6;
constexpr uint32_t max_palette_bits = 8;

struct InfoStart {
  uint32_t header_size;
  int32_t width;
  int32_t height;
  uint16_t planes;
  uint16_t bits_per_pixel;
  uint32_t compression;
  uint32_t data_size;
  int32_t horizontal_resolution;
  int32_t vertical_resolution;
  uint32_t colours_used;
};

bool is_pixel_size(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

/// Where the pixels start, counted from the info header: past the palette, and the masks that follow a short header.
std::optional<uint32_t> pixel_offset(ByteView dib) {
  ByteReader in(dib);
  const auto size = in.read<uint32_t>();
  if (size == core_header_size) {
    // Passes the 16-bit width, height and planes, to reach the bit count at offset 10.
    in.skip(6);
    const auto bits = in.read<uint16_t>();
    if (!is_pixel_size(bits)) return std::nullopt;
    // The oldest header has palette entries of three bytes and always a full palette: 8 bits give
    // 3 << 8 = 768 bytes, so the pixels start at 780.
    return size + (bits <= max_palette_bits ? 3u << bits : 0);
  }
  if (std::ranges::find(info_header_sizes, size) == info_header_sizes.end()) return std::nullopt;
  in.seek(0);
  const auto info = in.read<InfoStart>();
  // A negative height is allowed, as it marks rows stored from the top down.
  if (info.planes != 1 || !is_pixel_size(info.bits_per_pixel) || info.width <= 0 || info.height == 0) {
    return std::nullopt;
  }
  // A count of 0 means a full palette up to 8 bits, so 4 bits give 16 colours or 64 bytes. Above 8
  // bits there is a palette only if the count says so.
  const uint32_t colours =
      info.colours_used != 0 || info.bits_per_pixel > max_palette_bits ? info.colours_used : 1u << info.bits_per_pixel;
  // Also keeps the multiplication by 4 below from overflowing.
  if (colours > 1u << max_palette_bits) return std::nullopt;
  uint32_t masks = 0;
  // Longer headers hold the masks within their own size, so adding them again would point past the
  // first pixels.
  if (size == 40 && info.compression == masked_pixels) masks = 12;
  if (size == 40 && info.compression == masked_pixels_with_alpha) masks = 16;
  return size + masks + 4 * colours;
}

}  // namespace

std::optional<Bytes> bmp_from_dib(ByteView dib) try {
  const std::optional<uint32_t> offset = pixel_offset(dib);
  if (!offset || *offset > dib.size()) return std::nullopt;
  ByteWriter out;
  out.write_bytes(text_bytes("BM"))
      .write(static_cast<uint32_t>(file_header_size + dib.size()))
      .write(uint32_t{0})
      .write(file_header_size + *offset)
      .write_bytes(dib);
  return out.take();
} catch (const MalformedData&) {
  return std::nullopt;
}

}  // namespace platform

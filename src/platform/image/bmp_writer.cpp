/*
 * Writes a picture as an uncompressed bitmap, either as a whole BMP or as a DIB that starts at the
 * info header. Both encoders build the info header first, and write_bitmap takes the pixel size,
 * the row size and the presence of the alpha extension from it, so that header alone decides the
 * layout. The picture must not be empty, because the row size is found by dividing by its height.
 */
#include "platform/image/bmp_writer.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/data/byte_writer.h"
#include "platform/image/argb.h"

namespace platform {
namespace {

constexpr uint32_t file_header_size = 14;
constexpr uint32_t plain_pixels = 0;
constexpr uint32_t masked_pixels = 3;
constexpr int32_t screen_resolution = 3780;  // pixels per metre: 96 an inch

struct InfoHeader {
  uint32_t header_size;
  int32_t width;
  int32_t height;
  uint16_t planes = 1;
  uint16_t bits_per_pixel;
  uint32_t compression;
  uint32_t data_size;
  int32_t horizontal_resolution = screen_resolution;
  int32_t vertical_resolution = screen_resolution;
  uint32_t colours_used = 0;
  uint32_t colours_important = 0;
};
// This size is stored in the header and counted into the pixel offset, so padding or a new field
// would put the pixels in the wrong place.
static_assert(sizeof(InfoHeader) == 40);

struct AlphaExtension {
  std::array<uint32_t, 4> masks = {0x00FF0000, 0x0000FF00, 0x000000FF, argb::alpha_mask};
  uint32_t colour_space = 0x73524742;  // "sRGB"
  std::array<uint32_t, 12> calibration = {};
};
static_assert(sizeof(AlphaExtension) == 68);

InfoHeader info_header(const Image& image, ImageChannels channels) {
  const bool with_alpha = channels == ImageChannels::Argb;
  const uint16_t bits = with_alpha ? 32 : 24;
  // Rounds a row up to whole 32-bit units. Three pixels of 24 bits are 72 bits: (72 + 31) / 32 is
  // 3 units, so 12 bytes hold 9 bytes of colour.
  const uint32_t padded_row_size = (image.width() * bits + 31) / 32 * 4;
  return {.header_size = static_cast<uint32_t>(sizeof(InfoHeader) + (with_alpha ? sizeof(AlphaExtension) : 0)),
          .width = image.width(),
          .height = image.height(),
          .bits_per_pixel = bits,
          .compression = with_alpha ? masked_pixels : plain_pixels,
          .data_size = padded_row_size * image.height()};
}

void write_bitmap(ByteWriter& out, const InfoHeader& header, const Image& image) {
  out.write(header);
  if (header.compression == masked_pixels) out.write(AlphaExtension{});

  // The rows go bottom up, each padded to four bytes. They are built in one piece: a picture is megabytes.
  const size_t pixel_size = header.bits_per_pixel / 8;
  const size_t row_size = header.data_size / image.height();
  Bytes pixels(header.data_size);
  for (int32_t y = 0; y < image.height(); ++y) {
    // Row 0 of the picture goes last: with 3 rows of 12 bytes it starts at byte 24, and row 2 at
    // byte 0.
    uint8_t* next = pixels.data() + (image.height() - 1 - y) * row_size;
    if (pixel_size == sizeof(uint32_t)) {
      std::memcpy(next, image.row(y).data(), image.row(y).size_bytes());
      continue;
    }
    for (const uint32_t pixel : image.row(y)) {
      // Takes the three low bytes, which in little-endian memory are blue, green and red, as BMP
      // orders them. The alpha byte stays behind.
      std::memcpy(next, &pixel, pixel_size);
      next += pixel_size;
    }
  }
  out.write_bytes(pixels);
}

}  // namespace

Bytes encode_bmp(const Image& image, ImageChannels channels) {
  const InfoHeader header = info_header(image, channels);
  // Without alpha the pixels start at 14 + 40 = 54, with it at 14 + 108 = 122, as the extension
  // counts as part of the info header.
  const uint32_t data_offset = file_header_size + header.header_size;
  ByteWriter out;
  out.write_bytes(text_bytes("BM")).write(data_offset + header.data_size).write(uint32_t{0}).write(data_offset);
  write_bitmap(out, header, image);
  return out.take();
}

Bytes encode_dib(const Image& image, ImageChannels channels) {
  ByteWriter out;
  write_bitmap(out, info_header(image, channels), image);
  return out.take();
}

}  // namespace platform

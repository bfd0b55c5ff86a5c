/*
 * Decodes and encodes DDS data held in memory. The header is read as one struct behind the
 * signature, and is_supported has to accept it before its sizes and masks are used. Decoding then
 * splits in two: compressed files keep their blocks beside the pictures decoded from them, while
 * plain ones are turned into ARGB through the masks of their header. Both ways consume the file in
 * order, face by face and within a face level by level, so the position of the shared reader
 * decides which picture comes next. Malformed data ends as an empty result in the public
 * functions.
 */
#include "platform/image/dds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"
#include "platform/image/argb.h"
#include "platform/image/block_compression.h"
#include "platform/image/image_header.h"

namespace platform {
namespace {

constexpr std::string_view signature = "DDS ";
constexpr uint32_t max_edge = 1 << 15;
constexpr int cube_face_count = 6;

// Header::flags
constexpr uint32_t has_caps_size_pitch_and_format = 0x100F;
constexpr uint32_t has_level_count = 0x20000;

// PixelFormat::flags
constexpr uint32_t has_alpha = 0x1;
constexpr uint32_t alpha_only = 0x2;
constexpr uint32_t four_letter_code = 0x4;
constexpr uint32_t rgb = 0x40;
constexpr uint32_t luminance = 0x20000;

// Header::caps and Header::shape
constexpr uint32_t is_texture = 0x1000;
// The cube map bit together with the bits of all six faces. A cube that lacks a face does not
// equal this value and is refused by is_supported.
constexpr uint32_t whole_cube = 0xFE00;

struct PixelFormat {
  uint32_t size = sizeof(PixelFormat);
  uint32_t flags = 0;
  uint32_t compression = 0;
  uint32_t bits_per_pixel = 0;
  uint32_t red_mask = 0;
  uint32_t green_mask = 0;
  uint32_t blue_mask = 0;
  uint32_t alpha_mask = 0;

  // Both the flag and the mask are needed. A flag with an empty mask, or a mask without a flag,
  // makes the picture opaque.
  bool keeps_alpha() const { return flags & (has_alpha | alpha_only) && alpha_mask != 0; }
  size_t pixel_size() const { return bits_per_pixel / 8; }
  bool is_compressed() const { return flags & four_letter_code; }
};

// Puts the first letter in the lowest byte, as a little-endian read of the file does: "DXT1"
// becomes 0x31545844. The code must have at least four characters.
constexpr uint32_t four_letters(std::string_view code) {
  return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
         uint32_t(uint8_t(code[3])) << 24;
}

// Empty both for plain pixels and for an unknown code. is_supported accepts the latter only if the
// flags also describe a plain layout.
std::optional<BlockCompression> compression_of(const PixelFormat& format) {
  if (!format.is_compressed()) return std::nullopt;
  switch (format.compression) {
    case four_letters("DXT1"): return BlockCompression::Dxt1;
    case four_letters("DXT3"): return BlockCompression::Dxt3;
    case four_letters("DXT5"): return BlockCompression::Dxt5;
    default: return std::nullopt;
  }
}

struct Header {
  uint32_t size = sizeof(Header);
  uint32_t flags = 0;
  uint32_t height = 0;
  uint32_t width = 0;
  uint32_t pitch = 0;
  uint32_t depth = 0;
  uint32_t level_count = 0;
  std::array<uint32_t, 11> reserved = {};
  PixelFormat format;
  uint32_t caps = 0;
  uint32_t shape = 0;
  std::array<uint32_t, 3> unused = {};
};
// The struct is read from and written to the file in one piece, so its fields must keep their
// order and have no padding between them.
static_assert(sizeof(Header) == 124);

bool is_supported(const Header& header) {
  const PixelFormat& format = header.format;
  // One to four whole bytes a pixel, because read_level steps by bytes and copies each pixel into
  // a uint32_t.
  const bool plain = format.flags & (rgb | luminance | alpha_only) && format.bits_per_pixel % 8 == 0 &&
                     format.pixel_size() >= 1 && format.pixel_size() <= 4;
  const bool sized = header.width >= 1 && header.width <= max_edge && header.height >= 1 && header.height <= max_edge;
  // Either no shape bits at all or a complete cube with square faces. Anything else, such as a
  // volume, is refused.
  const bool flat_or_cube = header.shape == 0 || (header.shape == whole_cube && header.width == header.height);
  return header.size == sizeof(Header) && (compression_of(format) || plain) && sized && flat_or_cube;
}

// An edge halves until it reaches 1 and stays there: 256 × 64 at level 7 is 2 × 1, as 64 >> 7
// would be 0. The level must be below 32 for the shift, which stored_levels ensures.
math::Size level_size(const Header& header, uint32_t level) {
  return {static_cast<int32_t>(std::max(header.width >> level, 1u)),
          static_cast<int32_t>(std::max(header.height >> level, 1u))};
}

/// Those beyond a 1 × 1 level do not exist.
uint32_t stored_levels(const Header& header) {
  if (!(header.flags & has_level_count)) return 1;
  // The bit width of the longer edge is the length of a full chain: 256 has 9 levels, from 256
  // down to 1. The clamp turns a count of 0 into 1, so a face always has a top level, and keeps an
  // overstated count from reading on.
  return std::clamp<uint32_t>(header.level_count, 1, std::bit_width(std::max(header.width, header.height)));
}

/// The bits under a mask, stretched to 0..255.
uint32_t channel(uint32_t pixel, uint32_t mask) {
  // An empty mask has no lowest bit: the shift would be 32 and the division below would be by
  // zero.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint64_t largest = mask >> shift;
  // Adding half the divisor rounds to the nearest value. With the mask 0x7C00 the largest value is
  // 31, so a stored 16 gives (16 * 255 + 15) / 31 = 132. The sum is done in 64 bits because a wide
  // mask times 255 does not fit in 32.
  return static_cast<uint32_t>((uint64_t{(pixel & mask) >> shift} * 255 + largest / 2) / largest);
}

uint32_t to_argb(uint32_t pixel, const PixelFormat& format) {
  const uint32_t alpha = format.keeps_alpha() ? channel(pixel, format.alpha_mask) : 255;
  const uint32_t red = channel(pixel, format.red_mask);
  // A grey file describes its one channel with the red mask, so that value serves for all three
  // colours.
  if (format.flags & luminance) return argb::pack(alpha, red, red, red);
  return argb::pack(alpha, red, channel(pixel, format.green_mask), channel(pixel, format.blue_mask));
}

// Reads the rows as tightly packed and leaves the reader at the start of the next level.
Image read_level(ByteReader& in, const PixelFormat& format, math::Size size) {
  const size_t pixel_size = format.pixel_size();
  // The product starts with a size_t, so that the edges are not multiplied as 32-bit integers.
  const uint8_t* next = in.read_bytes(pixel_size * size.width * size.height).data();
  Image image(size);
  for (uint32_t& pixel : image.pixels()) {
    uint32_t stored = 0;
    // Fills the low bytes on a little-endian machine. The rest must already be zero, or a mask
    // could pick up leftover bits.
    std::memcpy(&stored, next, pixel_size);
    next += pixel_size;
    pixel = to_argb(stored, format);
  }
  return image;
}

/// The levels of one picture, the top one first.
std::vector<Image> read_plain_face(ByteReader& in, const Header& header) {
  std::vector<Image> levels;
  for (uint32_t level = 0; level < stored_levels(header); ++level) {
    levels.push_back(read_level(in, header.format, level_size(header, level)));
  }
  return levels;
}

std::vector<Bytes> read_compressed_face(ByteReader& in, const Header& header, BlockCompression compression) {
  std::vector<Bytes> levels;
  for (uint32_t level = 0; level < stored_levels(header); ++level) {
    const ByteView blocks = in.read_bytes(compressed_size(compression, level_size(header, level)));
    levels.emplace_back(blocks.begin(), blocks.end());
  }
  return levels;
}

/// DXT1 has one bit of alpha, which a picture may not use.
ImageChannels channels_of(const DecodedImage& decoded, BlockCompression compression) {
  // DXT3 and DXT5 store alpha for every pixel, so they count as having it without a look at the
  // pixels.
  if (compression != BlockCompression::Dxt1) return ImageChannels::Argb;
  const auto opaque = [](const Image& image) {
    return std::ranges::all_of(image.pixels(), [](uint32_t pixel) { return argb::alpha(pixel) == 255; });
  };
  const bool all_opaque = opaque(decoded.image) && std::ranges::all_of(decoded.cube_faces, opaque);
  return all_opaque ? ImageChannels::Rgb : ImageChannels::Argb;
}

DecodedImage read_compressed(ByteReader& in, const Header& header, BlockCompression compression) {
  CompressedImage compressed{.compression = compression};
  const int faces = header.shape == whole_cube ? cube_face_count : 1;
  // All blocks are read before any is decoded. Each face is followed by its own smaller levels,
  // and the next face starts behind them.
  for (int face = 0; face < faces; ++face) compressed.faces.push_back(read_compressed_face(in, header, compression));

  DecodedImage decoded;
  const math::Size size = level_size(header, 0);
  // There is at least one face with at least one level, so these indexes exist. The smaller levels
  // stay compressed.
  decoded.image = decompress_blocks(compression, compressed.faces[0][0], size);
  if (faces == cube_face_count) {
    for (const auto& face : compressed.faces)
      decoded.cube_faces.push_back(decompress_blocks(compression, face[0], size));
  }
  // Has to follow the decoding, since for DXT1 it looks through the finished pictures.
  decoded.channels = channels_of(decoded, compression);
  decoded.compressed = std::move(compressed);
  return decoded;
}

DecodedImage read_plain(ByteReader& in, const Header& header) {
  DecodedImage decoded;
  decoded.channels = header.format.keeps_alpha() ? ImageChannels::Argb : ImageChannels::Rgb;
  std::vector<Image> levels = read_plain_face(in, header);
  // A copy, because a cube map moves the same level into its list of faces further down.
  decoded.image = levels.front();
  if (header.shape != whole_cube) {
    decoded.mip_levels.assign(std::make_move_iterator(levels.begin() + 1), std::make_move_iterator(levels.end()));
    return decoded;
  }
  // The smaller levels of a cube map's faces are made again from the top ones.
  decoded.cube_faces.push_back(std::move(levels.front()));
  // Every level of the face is read although the top one alone is kept: this brings the reader to
  // the start of the next face.
  for (int face = 1; face < cube_face_count; ++face) decoded.cube_faces.push_back(read_plain_face(in, header).front());
  return decoded;
}

}  // namespace

bool is_dds(ByteView file) { return as_text(file).starts_with(signature); }

std::optional<gfx::Format> dds_stored_format(ByteView file) try {
  ByteReader in(file);
  in.skip(signature.size());
  const auto header = in.read<Header>();
  if (!is_supported(header)) return std::nullopt;
  if (const auto compression = compression_of(header.format)) return gfx::compressed_format(*compression);
  const PixelFormat& format = header.format;
  const bool grey = format.flags & luminance;
  // A grey file may repeat its red mask for green and blue. The known grey layouts leave those two
  // at 0, so they are cleared here to let the comparison match. An alpha mask that keeps_alpha
  // does not accept is cleared for the same reason.
  const ChannelMasks masks{.red = format.red_mask,
                           .green = grey ? 0 : format.green_mask,
                           .blue = grey ? 0 : format.blue_mask,
                           .alpha = format.keeps_alpha() ? format.alpha_mask : 0};
  return format_with_masks(format.bits_per_pixel, masks, grey);
} catch (const MalformedData&) {
  return std::nullopt;
}

std::optional<DecodedImage> decode_dds(ByteView file) try {
  ByteReader in(file);
  in.skip(signature.size());
  const auto header = in.read<Header>();
  if (!is_supported(header)) return std::nullopt;
  if (const auto compression = compression_of(header.format)) return read_compressed(in, header, *compression);
  return read_plain(in, header);
} catch (const MalformedData&) {
  return std::nullopt;
}

Bytes encode_dds(const Image& image, ImageChannels channels) {
  const bool with_alpha = channels == ImageChannels::Argb;
  // The level count flag is left out, which stored_levels reads as one level. The flag and the
  // mask for alpha are set or cleared together, as keeps_alpha asks for both.
  const Header header{.flags = has_caps_size_pitch_and_format,
                      .height = static_cast<uint32_t>(image.height()),
                      .width = static_cast<uint32_t>(image.width()),
                      .pitch = static_cast<uint32_t>(image.row(0).size_bytes()),
                      .format = {.flags = with_alpha ? rgb | has_alpha : rgb,
                                 .bits_per_pixel = 32,
                                 .red_mask = 0x00FF0000,
                                 .green_mask = 0x0000FF00,
                                 .blue_mask = 0x000000FF,
                                 .alpha_mask = with_alpha ? argb::alpha_mask : 0},
                      .caps = is_texture};
  ByteWriter out;
  out.write_bytes(text_bytes(signature)).write(header);
  // The masks above describe the ARGB value as it lies in memory, so the pixels need no conversion
  // and go out top row first.
  for (const uint32_t pixel : image.pixels()) out.write(pixel);
  return out.take();
}

}  // namespace platform

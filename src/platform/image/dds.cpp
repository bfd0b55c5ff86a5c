#include "platform/image/dds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"
#include "platform/image/argb.h"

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
constexpr uint32_t rgb = 0x40;
constexpr uint32_t luminance = 0x20000;

// Header::caps and Header::shape
constexpr uint32_t is_texture = 0x1000;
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

  bool keeps_alpha() const { return flags & (has_alpha | alpha_only) && alpha_mask != 0; }
  size_t pixel_size() const { return bits_per_pixel / 8; }
};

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
static_assert(sizeof(Header) == 124);

bool is_supported(const Header& header) {
  const PixelFormat& format = header.format;
  const bool plain = format.flags & (rgb | luminance | alpha_only);
  const bool whole_bytes = format.bits_per_pixel % 8 == 0 && format.pixel_size() >= 1 && format.pixel_size() <= 4;
  const bool sized = header.width >= 1 && header.width <= max_edge && header.height >= 1 && header.height <= max_edge;
  const bool flat_or_cube = header.shape == 0 || (header.shape == whole_cube && header.width == header.height);
  return header.size == sizeof(Header) && plain && whole_bytes && sized && flat_or_cube;
}

/// The bits under a mask, stretched to 0..255.
uint32_t channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint64_t largest = mask >> shift;
  return static_cast<uint32_t>((uint64_t{(pixel & mask) >> shift} * 255 + largest / 2) / largest);
}

uint32_t to_argb(uint32_t pixel, const PixelFormat& format) {
  const uint32_t alpha = format.keeps_alpha() ? channel(pixel, format.alpha_mask) : 255;
  const uint32_t red = channel(pixel, format.red_mask);
  if (format.flags & luminance) return argb::pack(alpha, red, red, red);
  return argb::pack(alpha, red, channel(pixel, format.green_mask), channel(pixel, format.blue_mask));
}

Image read_top_level(ByteReader& in, const Header& header) {
  const size_t pixel_size = header.format.pixel_size();
  const uint8_t* next = in.read_bytes(pixel_size * header.width * header.height).data();
  Image image({static_cast<int32_t>(header.width), static_cast<int32_t>(header.height)});
  for (uint32_t& pixel : image.pixels()) {
    uint32_t stored = 0;
    std::memcpy(&stored, next, pixel_size);
    next += pixel_size;
    pixel = to_argb(stored, header.format);
  }
  return image;
}

void skip_smaller_levels(ByteReader& in, const Header& header) {
  if (!(header.flags & has_level_count)) return;
  const uint32_t levels = std::min<uint32_t>(header.level_count, std::bit_width(std::max(header.width, header.height)));
  for (uint32_t level = 1; level < levels; ++level) {
    in.skip(header.format.pixel_size() * std::max(header.width >> level, 1u) * std::max(header.height >> level, 1u));
  }
}

DecodedImage read_faces(ByteReader& in, const Header& header) {
  DecodedImage decoded;
  decoded.channels = header.format.keeps_alpha() ? ImageChannels::Argb : ImageChannels::Rgb;
  decoded.image = read_top_level(in, header);
  if (header.shape != whole_cube) return decoded;

  decoded.cube_faces.push_back(decoded.image);
  for (int face = 1; face < cube_face_count; ++face) {
    skip_smaller_levels(in, header);
    decoded.cube_faces.push_back(read_top_level(in, header));
  }
  return decoded;
}

}  // namespace

bool is_dds(ByteView file) { return as_text(file).starts_with(signature); }

std::optional<DecodedImage> decode_dds(ByteView file) try {
  ByteReader in(file);
  in.skip(signature.size());
  const auto header = in.read<Header>();
  if (!is_supported(header)) return std::nullopt;
  return read_faces(in, header);
} catch (const MalformedData&) {
  return std::nullopt;
}

Bytes encode_dds(const Image& image, ImageChannels channels) {
  const bool with_alpha = channels == ImageChannels::Argb;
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
  for (const uint32_t pixel : image.pixels()) out.write(pixel);
  return out.take();
}

}  // namespace platform

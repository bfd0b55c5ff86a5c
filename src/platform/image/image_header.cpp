#include "platform/image/image_header.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace platform {
namespace {

std::optional<StoredPixels> peek_png(ByteView file) {
  constexpr size_t colour_type_offset = 25;
  constexpr uint8_t palette = 3, alpha_bit = 4;
  if (file.size() <= colour_type_offset) return std::nullopt;
  if (file[colour_type_offset] == palette) return StoredPixels::Palette;
  if (file[colour_type_offset] & alpha_bit) return StoredPixels::Argb;
  return std::nullopt;  // A later chunk may name a transparent colour.
}

std::optional<StoredPixels> peek_bmp(ByteView file) {
  constexpr size_t bits_offset = 28;
  constexpr uint8_t most_palette_bits = 8, rgb_bits = 24;
  if (file.size() <= bits_offset) return std::nullopt;
  if (file[bits_offset] <= most_palette_bits) return StoredPixels::Palette;
  if (file[bits_offset] == rgb_bits) return StoredPixels::Rgb;
  return std::nullopt;
}

uint32_t big_endian(ByteView bytes, size_t at, size_t size) {
  uint32_t value = 0;
  for (size_t k = 0; k < size; ++k) value = value << 8 | bytes[at + k];
  return value;
}

uint32_t little_endian(ByteView bytes, size_t at) {
  uint32_t value = 0;
  for (size_t k = 4; k-- > 0;) value = value << 8 | bytes[at + k];
  return value;
}

std::optional<math::Size> png_size(ByteView file) {
  constexpr size_t width_offset = 16, height_offset = 20;
  if (file.size() < height_offset + 4) return std::nullopt;
  return math::Size{static_cast<int32_t>(big_endian(file, width_offset, 4)),
                    static_cast<int32_t>(big_endian(file, height_offset, 4))};
}

/// A picture stored from the top down has a negative height. The oldest header has 16-bit sizes.
std::optional<math::Size> bmp_size(ByteView file) {
  constexpr size_t header_size_offset = 14, width_offset = 18, height_offset = 22, core_height_offset = 20;
  constexpr uint32_t core_header_size = 12;
  if (file.size() < height_offset + 4) return std::nullopt;
  if (little_endian(file, header_size_offset) == core_header_size) {
    return math::Size{static_cast<uint16_t>(little_endian(file, width_offset)),
                      static_cast<uint16_t>(little_endian(file, core_height_offset))};
  }
  const auto height = static_cast<int32_t>(little_endian(file, height_offset));
  return math::Size{static_cast<int32_t>(little_endian(file, width_offset)),
                    height == std::numeric_limits<int32_t>::min() ? height : std::abs(height)};
}

/// The first start-of-frame segment holds the size; the segments before it say how long they are.
std::optional<math::Size> jpeg_size(ByteView file) {
  constexpr uint8_t marker = 0xFF, first_frame = 0xC0, last_frame = 0xCF;
  constexpr uint8_t huffman_tables = 0xC4, arithmetic_extension = 0xC8, arithmetic_tables = 0xCC;
  constexpr size_t height_offset = 5, width_offset = 7;
  for (size_t at = 2; at + 4 <= file.size(); at += 2 + big_endian(file, at + 2, 2)) {
    if (file[at] != marker) return std::nullopt;
    const uint8_t kind = file[at + 1];
    const bool is_frame = kind >= first_frame && kind <= last_frame && kind != huffman_tables &&
                          kind != arithmetic_extension && kind != arithmetic_tables;
    if (!is_frame) continue;
    if (at + width_offset + 2 > file.size()) return std::nullopt;
    return math::Size{static_cast<int32_t>(big_endian(file, at + width_offset, 2)),
                      static_cast<int32_t>(big_endian(file, at + height_offset, 2))};
  }
  return std::nullopt;
}

}  // namespace

std::optional<math::Size> peek_image_size(ByteView file) {
  const std::string_view text = as_text(file);
  if (text.starts_with("\x89PNG")) return png_size(file);
  if (text.starts_with("BM")) return bmp_size(file);
  if (text.starts_with("\xFF\xD8")) return jpeg_size(file);
  return std::nullopt;
}

bool has_whole_png_chunks(ByteView file) {
  constexpr size_t signature_size = 8, length_size = 4, type_size = 4, crc_size = 4;
  constexpr size_t frame_size = length_size + type_size + crc_size;
  for (size_t at = signature_size; at + frame_size <= file.size();) {
    const uint32_t length = big_endian(file, at, length_size);
    if (length > file.size() - at - frame_size) return false;
    if (as_text(file.subspan(at + length_size, type_size)) == "IEND") return true;
    at += frame_size + length;
  }
  return false;
}

std::optional<StoredPixels> peek_stored_pixels(ByteView start_of_file) {
  const std::string_view text = as_text(start_of_file);
  if (text.starts_with("\x89PNG")) return peek_png(start_of_file);
  if (text.starts_with("BM")) return peek_bmp(start_of_file);
  if (text.starts_with("\xFF\xD8")) return StoredPixels::Rgb;
  return std::nullopt;
}

}  // namespace platform

#include "platform/image/image_header.h"

#include <cstdint>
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

}  // namespace

std::optional<StoredPixels> peek_stored_pixels(ByteView start_of_file) {
  const std::string_view text = as_text(start_of_file);
  if (text.starts_with("\x89PNG")) return peek_png(start_of_file);
  if (text.starts_with("BM")) return peek_bmp(start_of_file);
  if (text.starts_with("\xFF\xD8")) return StoredPixels::Rgb;
  return std::nullopt;
}

}  // namespace platform

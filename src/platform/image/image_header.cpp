/*
 * Finds the size and pixel format of PNG, BMP, DIB and JPEG data from the leading bytes, without
 * decoding pixels. The two peek functions choose a parser by the signature, and each parser checks
 * the length before it reads at a fixed offset, because the input may be just the start of a file.
 * An empty result therefore stands for unknown data as well as for too few bytes. Layouts given by
 * masks are looked up in one table, which format_with_masks also opens to other readers.
 */
#include "platform/image/image_header.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace platform {
namespace {

using gfx::Format;

// Does no bounds check, so the caller must have made sure of at + size bytes. The bytes 01 02 give
// 258. At most four bytes fit in the result.
uint32_t big_endian(ByteView bytes, size_t at, size_t size) {
  uint32_t value = 0;
  for (size_t k = 0; k < size; ++k) value = value << 8 | bytes[at + k];
  return value;
}

// Always touches four bytes from at, even where the caller keeps just the low two.
uint32_t little_endian(ByteView bytes, size_t at) {
  uint32_t value = 0;
  for (size_t k = 4; k-- > 0;) value = value << 8 | bytes[at + k];
  return value;
}

// BMP and DIB: the offsets count from the info header.
constexpr uint32_t core_header_size = 12;
constexpr std::array info_header_sizes{40u, 52u, 56u, 108u, 124u};
constexpr size_t core_bits_offset = 10, bits_offset = 14, compression_offset = 16, masks_offset = 40;
// The first 40 bytes and four masks of 4 bytes make 56. The 52-byte header ends after the blue
// mask.
constexpr uint32_t least_header_with_alpha_mask = 56;
constexpr uint32_t plain_pixels = 0, masked_pixels = 3, masked_pixels_with_alpha = 6;
constexpr uint32_t most_palette_bits = 8;

std::optional<math::Size> png_size(ByteView file) {
  // The signature takes 8 bytes, then come the length and type of the first chunk with 4 each, so
  // its data starts with the width at 16.
  constexpr size_t width_offset = 16, height_offset = 20;
  if (file.size() < height_offset + 4) return std::nullopt;
  return math::Size{static_cast<int32_t>(big_endian(file, width_offset, 4)),
                    static_cast<int32_t>(big_endian(file, height_offset, 4))};
}

/// A picture stored from the top down has a negative height. The oldest header has 16-bit sizes.
std::optional<math::Size> bmp_size(ByteView file) {
  constexpr size_t header_size_offset = 14, width_offset = 18, height_offset = 22, core_height_offset = 20;
  if (file.size() < height_offset + 4) return std::nullopt;
  if (little_endian(file, header_size_offset) == core_header_size) {
    // The casts drop the upper two bytes of the four read, which belong to the next field.
    return math::Size{static_cast<uint16_t>(little_endian(file, width_offset)),
                      static_cast<uint16_t>(little_endian(file, core_height_offset))};
  }
  const auto height = static_cast<int32_t>(little_endian(file, height_offset));
  // The lowest int32_t has no positive counterpart and std::abs would overflow on it, so it is
  // passed on as it is, still negative.
  return math::Size{static_cast<int32_t>(little_endian(file, width_offset)),
                    height == std::numeric_limits<int32_t>::min() ? height : std::abs(height)};
}

/// Where the first start-of-frame segment begins, which holds the size and the number of components; the segments
/// before it say how long they are.
std::optional<size_t> jpeg_frame(ByteView file) {
  constexpr uint8_t marker = 0xFF, first_frame = 0xC0, last_frame = 0xCF;
  constexpr uint8_t huffman_tables = 0xC4, arithmetic_extension = 0xC8, arithmetic_tables = 0xCC;
  // Starts behind the two bytes of the start marker. A segment's length counts its own two bytes
  // but not the marker, hence the added 2: a length of 16 leads to a segment 18 bytes further on.
  for (size_t at = 2; at + 4 <= file.size(); at += 2 + big_endian(file, at + 2, 2)) {
    if (file[at] != marker) return std::nullopt;
    const uint8_t kind = file[at + 1];
    // The range of frame markers also contains three that hold tables or are reserved, and those
    // have to be stepped over like other segments.
    const bool is_frame = kind >= first_frame && kind <= last_frame && kind != huffman_tables &&
                          kind != arithmetic_extension && kind != arithmetic_tables;
    if (is_frame) return at;
  }
  return std::nullopt;
}

// Counted from the frame's marker: 2 bytes of marker, 2 of length and 1 of precision come before
// the height.
constexpr size_t jpeg_height_offset = 5, jpeg_width_offset = 7, jpeg_components_offset = 9;

std::optional<math::Size> jpeg_size(ByteView file) {
  const std::optional<size_t> at = jpeg_frame(file);
  // The width lies behind the height, so room for the width is enough for both.
  if (!at || *at + jpeg_width_offset + 2 > file.size()) return std::nullopt;
  return math::Size{static_cast<int32_t>(big_endian(file, *at + jpeg_width_offset, 2)),
                    static_cast<int32_t>(big_endian(file, *at + jpeg_height_offset, 2))};
}

std::optional<Format> jpeg_format(ByteView file) {
  const std::optional<size_t> at = jpeg_frame(file);
  if (!at || *at + jpeg_components_offset >= file.size()) return std::nullopt;
  // One component is a grey picture. Any other count is reported as colour without alpha.
  return file[*at + jpeg_components_offset] == 1 ? Format::L8 : Format::X8R8G8B8;
}

// PNG
constexpr size_t png_bit_depth_offset = 24, png_colour_type_offset = 25;
// 8 bytes of signature, then the first chunk with 13 bytes of data and 12 around them.
constexpr size_t png_first_chunk_after_header = 33;
constexpr size_t png_chunk_frame_size = 12;  // length, type and check sum
enum class PngColours : uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

/// Whether a chunk before the pixels names a transparent colour; nothing when the bytes end before the pixels.
std::optional<bool> png_names_transparent_colour(ByteView file) {
  // Needs the length and type of a chunk, not its data, so a file cut off within a chunk can still
  // be judged by that chunk's type.
  for (size_t at = png_first_chunk_after_header; at + 8 <= file.size();) {
    const std::string_view type = as_text(file.subspan(at + 4, 4));
    // PNG puts this chunk before the pixel data, so reaching the pixels first settles the answer
    // as no.
    if (type == "tRNS") return true;
    if (type == "IDAT" || type == "IEND") return false;
    at += png_chunk_frame_size + big_endian(file, at, 4);
  }
  return std::nullopt;
}

/// Luminance of 16 bits has no format here.
std::optional<Format> png_format(ByteView file) {
  if (file.size() <= png_colour_type_offset) return std::nullopt;
  const bool deep = file[png_bit_depth_offset] == 16;
  const auto colours = static_cast<PngColours>(file[png_colour_type_offset]);
  switch (colours) {
    // A palette picture is P8 whatever its bit depth, and transparency in its palette does not
    // change that.
    case PngColours::Palette: return Format::P8;
    case PngColours::GreyAlpha: return deep ? Format::A16B16G16R16 : Format::A8L8;
    case PngColours::Rgba: return deep ? Format::A16B16G16R16 : Format::A8R8G8B8;
    case PngColours::Grey:
    case PngColours::Rgb: break;
    default: return std::nullopt;
  }
  // With 16 bits a channel the transparent colour makes no difference, so the chunks are not
  // searched.
  if (deep) return colours == PngColours::Rgb ? std::optional(Format::A16B16G16R16) : std::nullopt;
  const std::optional<bool> transparent = png_names_transparent_colour(file);
  // Without the answer the choice between a format with alpha and one without would be a guess. A
  // longer start of the file may settle it.
  if (!transparent) return std::nullopt;
  if (colours == PngColours::Rgb) return *transparent ? Format::A8R8G8B8 : Format::X8R8G8B8;
  return *transparent ? Format::A8L8 : Format::L8;
}

uint32_t little_endian_16(ByteView bytes, size_t at) { return bytes[at] | uint32_t{bytes[at + 1]} << 8; }

/// Masks follow a 40-byte header, and lie within a longer one.
std::optional<Format> masked_bitmap_format(ByteView file, size_t info, uint32_t bits, uint32_t compression) {
  const uint32_t header_size = little_endian(file, info);
  // In a 40-byte header just the compression value tells whether a fourth mask follows; from 56
  // bytes on the header has room for it.
  const bool has_alpha_mask = compression == masked_pixels_with_alpha || header_size >= least_header_with_alpha_mask;
  // Counted from the info header, 40 + 12 = 52 bytes are needed for three masks and 40 + 16 = 56
  // for four.
  if (file.size() < info + masks_offset + (has_alpha_mask ? 16 : 12)) return std::nullopt;
  const size_t masks = info + masks_offset;
  return format_with_masks(bits, {.red = little_endian(file, masks),
                                  .green = little_endian(file, masks + 4),
                                  .blue = little_endian(file, masks + 8),
                                  .alpha = has_alpha_mask ? little_endian(file, masks + 12) : 0});
}

// The info argument is where the info header starts: 14 in a BMP, 0 in a DIB. The same offsets
// then serve both.
std::optional<Format> bitmap_format(ByteView file, size_t info) {
  if (file.size() < info + 4) return std::nullopt;
  const uint32_t header_size = little_endian(file, info);
  if (header_size == core_header_size) {
    if (file.size() < info + core_header_size) return std::nullopt;
    const uint32_t bits = little_endian_16(file, info + core_bits_offset);
    if (bits <= most_palette_bits) return Format::P8;
    return bits == 24 ? std::optional(Format::R8G8B8) : std::nullopt;
  }
  // A DIB has no signature, so this list of sizes is what keeps data of other kinds from being
  // taken for one.
  if (std::ranges::find(info_header_sizes, header_size) == info_header_sizes.end()) return std::nullopt;
  if (file.size() < info + bits_offset + 2) return std::nullopt;
  const uint32_t bits = little_endian_16(file, info + bits_offset);
  if (bits == 0) return std::nullopt;  // The pixels are a JPEG or PNG file of their own.
  if (bits <= most_palette_bits) return Format::P8;
  if (bits == 24) return Format::R8G8B8;
  if (file.size() < info + compression_offset + 4) return std::nullopt;
  const uint32_t compression = little_endian(file, info + compression_offset);
  if (compression == plain_pixels) {
    // Without masks, 16 bits are split 5-5-5 with the top bit unused, not 5-6-5.
    if (bits == 16) return Format::X1R5G5B5;
    return bits == 32 ? std::optional(Format::X8R8G8B8) : std::nullopt;
  }
  if (compression != masked_pixels && compression != masked_pixels_with_alpha) return std::nullopt;
  return masked_bitmap_format(file, info, bits, compression);
}

/// The layouts of pixels that a format names, by their bits and masks.
struct MaskedFormat {
  Format format;
  uint32_t bits;
  ChannelMasks masks;
  // Tells a grey layout from a red one with equal masks.
  bool luminance = false;
};

// An entry has to match in full. Grey layouts describe their value by the red mask and leave green
// and blue at 0, so a caller must pass them in that form.
constexpr MaskedFormat masked_formats[] = {
    {Format::A8R8G8B8, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    {Format::X8R8G8B8, 32, {0xFF0000, 0xFF00, 0xFF, 0}},
    {Format::A8B8G8R8, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}},
    {Format::X8B8G8R8, 32, {0xFF, 0xFF00, 0xFF0000, 0}},
    {Format::A2R10G10B10, 32, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}},
    {Format::A2B10G10R10, 32, {0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000}},
    {Format::R8G8B8, 24, {0xFF0000, 0xFF00, 0xFF, 0}},
    {Format::R5G6B5, 16, {0xF800, 0x7E0, 0x1F, 0}},
    {Format::X1R5G5B5, 16, {0x7C00, 0x3E0, 0x1F, 0}},
    {Format::A1R5G5B5, 16, {0x7C00, 0x3E0, 0x1F, 0x8000}},
    {Format::A4R4G4B4, 16, {0xF00, 0xF0, 0xF, 0xF000}},
    {Format::X4R4G4B4, 16, {0xF00, 0xF0, 0xF, 0}},
    {Format::A8L8, 16, {.red = 0xFF, .alpha = 0xFF00}, true},
    {Format::L8, 8, {.red = 0xFF}, true},
    {Format::A4L4, 8, {.red = 0xF, .alpha = 0xF0}, true},
    {Format::A8, 8, {.alpha = 0xFF}},
};

}  // namespace

// A DIB has no signature to go by and gets no size here, though its format can be peeked.
std::optional<math::Size> peek_image_size(ByteView file) {
  const std::string_view text = as_text(file);
  if (text.starts_with("\x89PNG")) return png_size(file);
  if (text.starts_with("BM")) return bmp_size(file);
  if (text.starts_with("\xFF\xD8")) return jpeg_size(file);
  return std::nullopt;
}

// Walks from chunk to chunk until a complete IEND. It checks neither the signature nor the check
// sums, so the caller has to know that this is a PNG.
bool has_whole_png_chunks(ByteView file) {
  constexpr size_t signature_size = 8, length_size = 4, type_size = 4, crc_size = 4;
  constexpr size_t frame_size = length_size + type_size + crc_size;
  for (size_t at = signature_size; at + frame_size <= file.size();) {
    const uint32_t length = big_endian(file, at, length_size);
    // The loop condition makes sure that the subtraction cannot drop below zero, and comparing
    // this way round avoids adding an arbitrary 32-bit length to the position.
    if (length > file.size() - at - frame_size) return false;
    if (as_text(file.subspan(at + length_size, type_size)) == "IEND") return true;
    // The first chunk at 8 with 13 bytes of data leads to 8 + 12 + 13 = 33.
    at += frame_size + length;
  }
  return false;
}

std::optional<Format> format_with_masks(uint32_t bits, const ChannelMasks& masks, bool luminance) {
  for (const MaskedFormat& known : masked_formats) {
    if (known.bits == bits && known.masks == masks && known.luminance == luminance) return known.format;
  }
  return std::nullopt;
}

std::optional<Format> peek_png_bmp_dib_or_jpeg_format(ByteView start_of_file) {
  constexpr size_t file_header_size = 14;
  const std::string_view text = as_text(start_of_file);
  if (text.starts_with("\x89PNG")) return png_format(start_of_file);
  if (text.starts_with("BM")) return bitmap_format(start_of_file, file_header_size);
  if (text.starts_with("\xFF\xD8")) return jpeg_format(start_of_file);
  // Comes last because a DIB is recognised just by its header size, which is weaker evidence than
  // a signature.
  return bitmap_format(start_of_file, 0);
}

}  // namespace platform

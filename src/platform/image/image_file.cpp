#include "platform/image/image_file.h"

#include "platform/image/argb.h"
#include "platform/image/bmp_writer.h"
#include "platform/image/dds.h"
#include "platform/image/dib.h"
#include "platform/image/image_header.h"
#include "platform/image/sdl_codecs.h"
#include "platform/image/tga.h"

namespace platform {

namespace {

// Only TGA has no signature, and a DIB starts with the size of its header.
std::optional<DecodedImage> decode_any(ByteView file) {
  if (is_dds(file)) return decode_dds(file);
  if (auto decoded = decode_png_jpeg_or_bmp(file)) return decoded;
  if (const auto bmp = bmp_from_dib(file)) return decode_png_jpeg_or_bmp(*bmp);
  return decode_tga(file);
}

/// A layout without alpha gives an opaque picture, whatever the codec made of its unused bits: the fourth byte of a BMP
/// of 32 bits is not alpha. Only the codecs' single pictures need this; a DDS reads its own layout.
void keep_stored_opacity(DecodedImage& decoded) {
  const std::optional<gfx::Format> stored = decoded.stored_format;
  if (decoded.channels == ImageChannels::Rgb || !stored || !gfx::is_texture_format(*stored) || gfx::has_alpha(*stored))
    return;
  for (uint32_t& pixel : decoded.image.pixels()) pixel |= argb::alpha_mask;
  decoded.channels = ImageChannels::Rgb;
}

}  // namespace

std::optional<DecodedImage> decode_image(ByteView file) {
  std::optional<DecodedImage> decoded = decode_any(file);
  if (!decoded) return decoded;
  decoded->stored_format = peek_stored_format(file);
  keep_stored_opacity(*decoded);
  return decoded;
}

// The start of no other kind reads as a TGA header.
std::optional<gfx::Format> peek_stored_format(ByteView start_of_file) {
  if (is_dds(start_of_file)) return dds_stored_format(start_of_file);
  if (const auto format = peek_png_bmp_dib_or_jpeg_format(start_of_file)) return format;
  return tga_stored_format(start_of_file);
}

std::optional<Bytes> encode_image(const Image& image, ImageFileFormat format, ImageChannels channels) {
  if (image.empty()) return std::nullopt;
  switch (format) {
    case ImageFileFormat::Bmp: return encode_bmp(image, channels);
    case ImageFileFormat::Jpeg: return encode_jpeg(image);
    case ImageFileFormat::Png: return encode_png(image, channels);
    case ImageFileFormat::Dds: return encode_dds(image, channels);
    case ImageFileFormat::Dib: return encode_dib(image, channels);
  }
  return std::nullopt;
}

}  // namespace platform

#include "platform/image/image_file.h"

#include "platform/image/bmp_writer.h"
#include "platform/image/dds.h"
#include "platform/image/dib.h"
#include "platform/image/sdl_codecs.h"
#include "platform/image/tga.h"

namespace platform {

// Only TGA has no signature, and a DIB starts with the size of its header.
std::optional<DecodedImage> decode_image(ByteView file) {
  if (is_dds(file)) return decode_dds(file);
  if (auto decoded = decode_png_jpeg_or_bmp(file)) return decoded;
  if (const auto bmp = bmp_from_dib(file)) return decode_png_jpeg_or_bmp(*bmp);
  return decode_tga(file);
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

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/gfx/format.h"
#include "platform/image/block_compression.h"
#include "platform/image/image.h"
#include "platform/result.h"

/// Image files, in memory. Any thread may call these functions.
namespace platform {

/// The numbers are those of the "CaptureFormat" setting.
enum class ImageFileFormat : uint32_t {
  Bmp = 0,
  Jpeg = 1,
  Png = 3,
  Dds = 4,
  Dib = 6,  ///< A BMP without its file header.
};

enum class ImageChannels { Rgb, Argb };

/// The blocks of a compressed file as it stores them, beside the pictures decoded from them.
struct CompressedImage {
  BlockCompression compression = BlockCompression::Dxt1;
  /// One face, or the six of a cube map in the order of `DecodedImage::cube_faces`; for each, the stored levels from
  /// the largest down.
  std::vector<std::vector<Bytes>> faces;
};

struct DecodedImage {
  /// The picture, or the first face of a cube map. Without an alpha channel every pixel is opaque.
  Image image;
  ImageChannels channels = ImageChannels::Rgb;

  /// Empty unless the file is a cube map: then +x, -x, +y, -y, +z and -z.
  std::vector<Image> cube_faces;

  /// The smaller levels that an uncompressed file stores below `image`, each half the size of the one before. Those
  /// of a cube map's faces are not kept.
  std::vector<Image> mip_levels;

  /// For a DDS file compressed in blocks.
  std::optional<CompressedImage> compressed;

  /// The format in which the file stores its pixels, where one names their layout.
  std::optional<gfx::Format> stored_format;
};

/// Tells whether the PNG and JPEG codecs could be started. The functions below start them unasked.
Result start_image_codecs();

/// Reads PNG, JPEG, BMP, DIB, TGA and DDS, told apart by their contents. Nothing for other or damaged files. A file
/// whose stored format has no alpha gives an opaque picture.
std::optional<DecodedImage> decode_image(ByteView file);

/// The format in which a file that `decode_image` reads stores its pixels, from its start alone where that tells: its
/// header, and for a PNG the chunks before its pixels. Nothing for other files, a start that does not tell, and layouts
/// that no format names, such as a grey PNG of 16 bits.
std::optional<gfx::Format> peek_stored_format(ByteView start_of_file);

/// Nothing for an empty picture or an unknown format. JPEG never keeps alpha.
std::optional<Bytes> encode_image(const Image& image, ImageFileFormat format, ImageChannels channels);

}  // namespace platform

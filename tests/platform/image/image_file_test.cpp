/*
 * Encodes small images, decodes them again and compares, then feeds the decoder files that were
 * cut, patched or built by hand. The shared image goes through each format, and the lossless ones
 * must return it exactly. The refusals rest on empty results rather than exceptions, so a damaged
 * file has to be noticed before its pixels are trusted.
 */
#include "platform/image/image_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/data/byte_writer.h"
#include "platform/image/argb.h"
#include "platform/image/image_header.h"

namespace platform {
namespace {

// Three pixels wide, so that the rows of a 24-bit file need padding.
const Image translucent({3, 2}, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF102030, 0x01405060, 0xFE708090});

// Writes the 128 bytes that precede the pixels: the magic, then 31 words. Words 18 to 25 describe
// 16-bit pixels with four bits a channel, and `shape` lands in word 27, where 0xFE00 marks a cube
// map with all six faces. No pixels are added, so a test that wants a whole file appends them.
Bytes dds_header(uint32_t edge, uint32_t levels, uint32_t shape) {
  std::array<uint32_t, 31> words{124, 0x21007, edge, edge, 0, 0, levels};
  std::ranges::copy(std::array<uint32_t, 8>{32, 0x41, 0, 16, 0x0F00, 0x00F0, 0x000F, 0xF000}, &words[18]);
  words[27] = shape;
  return ByteWriter().write_bytes(text_bytes("DDS ")).write(words).take();
}

TEST(ImageFile, LosslessFormatsComeBackUnchanged) {
  Image opaque = translucent;
  // An RGB file stores no alpha and decodes as opaque, so its expected image is the same picture
  // with every alpha set to 255.
  for (uint32_t& pixel : opaque.pixels()) pixel |= argb::alpha_mask;

  for (const auto format : {ImageFileFormat::Bmp, ImageFileFormat::Png, ImageFileFormat::Dds}) {
    for (const auto channels : {ImageChannels::Argb, ImageChannels::Rgb}) {
      SCOPED_TRACE(static_cast<int>(format) * 10 + static_cast<int>(channels));
      const auto decoded = decode_image(encode_image(translucent, format, channels).value());
      ASSERT_TRUE(decoded);
      EXPECT_EQ(decoded->image, channels == ImageChannels::Argb ? translucent : opaque);
      EXPECT_EQ(decoded->channels, channels);
    }
  }
}

// With every alpha at 0, a decoder that took such a channel for an unused one would return opaque
// pixels here.
TEST(ImageFile, WhollyTransparentBmpStaysTransparent) {
  const Image clear({2, 2}, 0x00112233);
  EXPECT_EQ(decode_image(*encode_image(clear, ImageFileFormat::Bmp, ImageChannels::Argb))->image, clear);
}

TEST(ImageFile, JpegComesBackClose) {
  const auto decoded =
      decode_image(*encode_image(Image({16, 8}, 0x40C08020), ImageFileFormat::Jpeg, ImageChannels::Argb));
  ASSERT_TRUE(decoded);
  // The last pixel of the last row; JPEG drops the alpha of 0x40, hence the 255, and is lossy,
  // hence the margin of 3.
  const uint32_t pixel = decoded->image.at(15, 7);
  EXPECT_EQ(argb::alpha(pixel), 255);
  EXPECT_NEAR(argb::red(pixel), 0xC0, 3);
  EXPECT_NEAR(argb::blue(pixel), 0x20, 3);
}

TEST(ImageFile, DibIsABmpWithoutItsFileHeader) {
  const Bytes bmp = *encode_image(translucent, ImageFileFormat::Bmp, ImageChannels::Rgb);
  // A row of three pixels takes 9 bytes and is padded to 12; the file header has 14 bytes and the
  // info header 40.
  EXPECT_EQ(bmp.size(), 14 + 40 + 2 * 12);
  EXPECT_EQ(encode_image(translucent, ImageFileFormat::Dib, ImageChannels::Rgb), Bytes(bmp.begin() + 14, bmp.end()));
}

TEST(ImageFile, ReadsTheFacesOfACubeMapPastTheirMipLevels) {
  ByteWriter file;
  file.write_bytes(dds_header(2, 2, 0xFE00));
  for (uint16_t face = 0; face < 6; ++face) {
    // A face of 2 x 2 has four pixels and then a second level of one, which must be skipped to
    // find the next face. Face 5 holds 0x8F05, and each nibble doubles to give 0x88FF0055.
    for (int pixel = 0; pixel < 4; ++pixel) file.write<uint16_t>(0x8F00 + face);
    file.write<uint16_t>(0);
  }
  const auto cube = decode_image(file.bytes());
  ASSERT_TRUE(cube);
  ASSERT_EQ(cube->cube_faces.size(), 6);
  EXPECT_EQ(cube->cube_faces[5], Image({2, 2}, 0x88FF0055));
}

TEST(ImageFile, RefusesWhatIsNotAWholeImage) {
  EXPECT_FALSE(decode_image({}));
  EXPECT_FALSE(decode_image(text_bytes("P1 1 1 0")));
  EXPECT_FALSE(decode_image(dds_header(0, 1, 0)));
  EXPECT_FALSE(decode_image(dds_header(30'000, 1, 0)));
  for (const auto format : {ImageFileFormat::Bmp, ImageFileFormat::Png, ImageFileFormat::Dds}) {
    const Bytes file = *encode_image(translucent, format, ImageChannels::Argb);
    EXPECT_FALSE(decode_image(ByteView(file).first(file.size() / 2))) << static_cast<int>(format);
  }
  EXPECT_FALSE(encode_image(translucent, static_cast<ImageFileFormat>(2), ImageChannels::Rgb));
}

TEST(ImageFile, PeeksAtTheSizeInTheHeader) {
  for (const auto format : {ImageFileFormat::Bmp, ImageFileFormat::Png, ImageFileFormat::Jpeg}) {
    const Bytes file = *encode_image(translucent, format, ImageChannels::Rgb);
    EXPECT_EQ(peek_image_size(file), math::Size(3, 2)) << static_cast<int>(format);
  }
  EXPECT_FALSE(peek_image_size(dds_header(2, 1, 0)));
  EXPECT_FALSE(peek_image_size(text_bytes("BM")));
}

// Such a header once had the decoder ask for 30 GB for a file of 300 bytes.
TEST(ImageFile, RefusesAHeaderThatAnnouncesAHugePicture) {
  Bytes bmp = *encode_image(translucent, ImageFileFormat::Bmp, ImageChannels::Rgb);
  constexpr uint32_t height = 0x4E6D9AA7;
  // The height lies at byte 22: 14 of file header, 4 of header size and 4 of width come before it.
  std::memcpy(&bmp[22], &height, sizeof height);
  EXPECT_FALSE(decode_image(bmp));

  Bytes jpeg = *encode_image(translucent, ImageFileFormat::Jpeg, ImageChannels::Rgb);
  const auto frame = std::ranges::search(jpeg, std::array<uint8_t, 2>{0xFF, 0xC0});
  ASSERT_FALSE(frame.empty());
  // After the marker FF C0 come two bytes of length and one of precision, so height and width
  // start at offset 5, big-endian. The peek still reports them; the decoder must not allocate for
  // them.
  std::ranges::copy(std::array<uint8_t, 4>{0xFF, 0x00, 0xFF, 0x00}, frame.begin() + 5);
  EXPECT_EQ(peek_image_size(jpeg), math::Size(0xFF00, 0xFF00));
  EXPECT_FALSE(decode_image(jpeg));
}

// The decoder of such a file once spun for minutes on the bytes it thought it had read past the end.
TEST(ImageFile, RefusesAPngWhoseChunkRunsPastTheEnd) {
  const Bytes png = *encode_image(translucent, ImageFileFormat::Png, ImageChannels::Rgb);
  EXPECT_TRUE(has_whole_png_chunks(png));
  constexpr size_t after_header = 8 + 12 + 13;
  Bytes cut(png.begin(), png.begin() + after_header);
  // The chunk announces 0x00020006 = 131078 bytes of content, of which four follow.
  const uint8_t long_chunk[] = {0x00, 0x02, 0x00, 0x06, 'b', 'K', 'G', 'D', 0x00, 0xFF, 0x00, 0xFF};
  cut.insert(cut.end(), std::begin(long_chunk), std::end(long_chunk));
  EXPECT_FALSE(has_whole_png_chunks(cut));
  EXPECT_FALSE(decode_image(cut));
  EXPECT_FALSE(has_whole_png_chunks(ByteView(png).first(png.size() - 1)));
}

}  // namespace
}  // namespace platform

/*
 * Builds pictures in many file formats, by helper or byte by byte, and checks what the decoder and
 * the header peek make of them. Uncompressed pictures are compared with the same picture sent
 * through PNG, which is lossless, so both sides pass through the decoder. Block-compressed ones
 * are compared with colours worked out from the block rules. The last tests ask which pixel format
 * a file stores, which depends on the header's flags and masks as well as on the bits per pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/data/byte_writer.h"
#include "platform/image/argb.h"
#include "platform/image/image_file.h"
#include "platform/support/picture_files.h"

namespace platform {
namespace {

using test::ColourBlock;
using test::tga_file;

// Each byte is 11 10 01 00 in binary, and a block reads its two-bit indices from the lowest bits
// up, one byte to a row.
constexpr uint32_t four_in_turn = 0xE4E4E4E4;  // indices 0, 1, 2, 3, 0, 1, ...

/// The picture that a PNG file of it gives back.
Image AsPng(const Image& picture) {
  return decode_image(*encode_image(picture, ImageFileFormat::Png, ImageChannels::Argb))->image;
}

/// Five wide, so that runs and rows do not line up; every channel is 0, 0x84 or 0xFF, which 16 bits keep exactly.
Image Colours(uint32_t alpha_mask) {
  // 0x84 is the five-bit value 16 widened to eight bits: 16 << 3 | 16 >> 2 = 132.
  const std::array<uint32_t, 5> row{0xFFFF0000, 0xFF00FF84, 0xFF8484FF, 0xFFFFFFFF, 0xFF000000};
  Image picture({5, 3});
  for (int y = 0; y < 3; ++y) {
    // Each row starts one colour further on, so rows read in the wrong order would show.
    for (int x = 0; x < 5; ++x) picture.at(x, y) = row[(x + y) % 5];
  }
  picture.at(1, 0) = picture.at(2, 0);  // a run
  // This one pixel, 0xFF00FF84, carries the alpha under test: a mask of 0x80FFFFFF makes it
  // 0x8000FF84 and leaves the other fourteen opaque.
  picture.at(4, 2) &= alpha_mask;
  return picture;
}

TEST(PictureFormats, TgaInEveryDepthAndOrderGivesThePictureOfItsPng) {
  Image grey({5, 3});
  for (int i = 0; i < 15; ++i) grey.pixels()[i] = argb::pack(255, i * 17, i * 17, i * 17);
  const Image opaque = Colours(0xFFFFFFFF), translucent = Colours(0x80FFFFFF), clear = Colours(0x00FFFFFF);
  // Row 0 will not do as the palette, since the run overwrote its second colour; row 1 still has
  // all five.
  const std::vector<uint32_t> palette{opaque.row(1).begin(), opaque.row(1).end()};  // all five colours
  // The 16-bit case takes the clear picture because one alpha bit can hold 0 or 255 but not 0x80.
  // Argb is expected where the layout declares alpha bits, and Rgb elsewhere.
  const struct {
    test::TgaLayout layout;
    const Image& picture;
    ImageChannels channels;
  } cases[] = {
      {{.bits = 8}, grey, ImageChannels::Rgb},
      {{.bits = 8, .palette = palette}, opaque, ImageChannels::Rgb},
      {{.bits = 16, .alpha_bits = 1}, clear, ImageChannels::Argb},
      {{.bits = 16}, opaque, ImageChannels::Rgb},
      {{.bits = 24}, opaque, ImageChannels::Rgb},
      {{.bits = 32, .alpha_bits = 8}, translucent, ImageChannels::Argb},
  };
  for (const auto& c : cases) {
    // Runs and row order are independent header settings, so each layout is tried in all four
    // combinations.
    for (const bool run_length : {false, true}) {
      for (const bool top_first : {false, true}) {
        SCOPED_TRACE(testing::Message() << c.layout.bits << " bits, runs " << run_length << ", top " << top_first);
        test::TgaLayout layout = c.layout;
        layout.run_length = run_length;
        layout.top_first = top_first;
        const auto decoded = decode_image(tga_file(c.picture, layout));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->image, AsPng(c.picture));
        EXPECT_EQ(decoded->channels, c.channels);
      }
    }
  }
}

TEST(PictureFormats, DamagedTgaGivesNothing) {
  const Bytes file = test::tga_file(Colours(0xFFFFFFFF), {.bits = 24, .run_length = true});
  EXPECT_FALSE(decode_image(ByteView(file).first(file.size() - 1)));
  Bytes unknown_type = file;
  // Byte 2 of the header is the image type, and 4 is not one that TGA defines.
  unknown_type[2] = 4;
  EXPECT_FALSE(decode_image(unknown_type));
  // The picture has five colours and the palette one entry, so some pixels point past its end.
  const Bytes index_past_palette = test::tga_file(Colours(0xFFFFFFFF), {.bits = 8, .palette = {0xFFFF0000}});
  EXPECT_FALSE(decode_image(index_past_palette));
}

TEST(PictureFormats, TgaReadsNothingThatItsFileDoesNotHold) {
  const Image picture = Colours(0xFFFFFFFF);
  // A true-colour file with a palette of one entry of 64 bits, which it passes over.
  const Bytes file = test::tga_file(picture, {.bits = 24});
  Bytes unused_palette(file.begin(), file.begin() + 18);
  // Byte 1 says that a palette is present, byte 5 is the low byte of its length and byte 7 the
  // bits per entry. One entry of 64 bits takes 8 bytes, which are inserted after the 18 bytes of
  // header. A decoder that did not skip them would read 0xAB as the first pixels.
  unused_palette[1] = 1;
  unused_palette[5] = 1;
  unused_palette[7] = 64;
  unused_palette.insert(unused_palette.end(), 8, 0xAB);
  unused_palette.insert(unused_palette.end(), file.begin() + 18, file.end());
  const auto decoded = decode_image(unused_palette);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->image, AsPng(picture));

  // 65535 x 65535 pixels in runs, which a few bytes cannot hold.
  Bytes huge = test::tga_file(picture, {.bits = 24, .run_length = true});
  // Bytes 12 to 15 are width and height, two bytes each. A run packet covers at most 128 pixels in
  // 4 bytes at this depth, so a picture of this size needs about 134 MB of packets. That bound
  // lets the decoder refuse the file before it allocates the pixels.
  for (const size_t at : {12, 13, 14, 15}) huge[at] = 0xFF;
  EXPECT_FALSE(decode_image(huge));
}

TEST(PictureFormats, DibGivesThePictureOfItsPng) {
  const Image picture = Colours(0xFFFFFFFF);
  const auto decoded = decode_image(test::dib_file(picture));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->image, AsPng(picture));
}

/// Two blocks side by side, with the alpha halves given; the colour halves are white and black in turn.
Bytes TwoBlocks(const char* code, std::array<uint64_t, 2> alphas, std::array<ColourBlock, 2> colours) {
  ByteWriter out;
  for (int block = 0; block < 2; ++block) {
    // A DXT1 block is 8 bytes of colour alone, so `alphas` is ignored for it; in DXT3 and DXT5 the
    // 8 alpha bytes come before the colour.
    if (std::string_view(code) != "DXT1") out.write(alphas[block]);
    out.write_bytes(test::colour_block(colours[block]));
  }
  const Bytes level = out.take();
  return test::dds_file(code, 8, 4, std::span(&level, 1));
}

/// Rows of four pixels whose colours (or alphas) repeat from `row` across each block.
Image Blocks(std::array<uint32_t, 4> left, std::array<uint32_t, 4> right) {
  Image picture({8, 4});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      picture.at(x, y) = left[x];
      picture.at(x + 4, y) = right[x];
    }
  }
  return picture;
}

// The order of the two end colours picks the mode. With 0xFFFF first, the larger, indices 2 and 3
// are the thirds between them: 0xAA and 0x55. With 0x0000 first, index 2 is the midpoint 0x7F and
// index 3 is transparent black, which is why the channels come back as Argb.
TEST(PictureFormats, Dxt1HasFourColoursOrThreeAndTransparentBlack) {
  const auto decoded =
      decode_image(TwoBlocks("DXT1", {}, {{{0xFFFF, 0x0000, four_in_turn}, {0x0000, 0xFFFF, four_in_turn}}}));
  ASSERT_TRUE(decoded && decoded->compressed);
  EXPECT_EQ(decoded->compressed->compression, BlockCompression::Dxt1);
  EXPECT_EQ(decoded->channels, ImageChannels::Argb);
  EXPECT_EQ(decoded->image, AsPng(Blocks({0xFFFFFFFF, 0xFF000000, 0xFFAAAAAA, 0xFF555555},
                                         {0xFF000000, 0xFFFFFFFF, 0xFF7F7F7F, 0x00000000})));
}

TEST(PictureFormats, Dxt3HasFourBitAlphasAndAlwaysFourColours) {
  // The first block has its smaller colour first, which in DXT1 would select three colours and
  // make index 2 the midpoint 0x7F. Here it must stay a third of the way from black to white,
  // 0x55. An alpha nibble is repeated to fill its byte: 5 becomes 0x55.
  const auto decoded = decode_image(TwoBlocks("DXT3", {0x0000'0000'FFFF'F0F0, 0x5555'5555'5555'5555},
                                              {{{0x0000, 0xFFFF, 0xAAAAAAAA}, {0xFFFF, 0x0000, 0}}}));
  ASSERT_TRUE(decoded && decoded->compressed);
  // Nibbles from the lowest: 0, F, 0, F on the first row, F on the second, 0 below.
  Image expected =
      Blocks({0x00555555, 0xFF555555, 0x00555555, 0xFF555555}, {0x55FFFFFF, 0x55FFFFFF, 0x55FFFFFF, 0x55FFFFFF});
  for (int x = 0; x < 4; ++x) {
    expected.at(x, 1) = 0xFF555555;
    expected.at(x, 2) = expected.at(x, 3) = 0x00555555;
  }
  EXPECT_EQ(decoded->image, AsPng(expected));
}

TEST(PictureFormats, Dxt5InterpolatesEightAlphasOrSixAndTheExtremes) {
  // Indices 0, 1, ... 7 over the first two rows, then 0 below.
  uint64_t ramp = 0;
  // Alpha indices take three bits each, so the eight of them fill 24 bits, two rows of four
  // pixels. They sit above the two end alphas, hence the shift by 16 below.
  for (int i = 0; i < 8; ++i) ramp |= uint64_t(i) << (3 * i);
  const auto decoded = decode_image(
      TwoBlocks("DXT5", {0xFF | ramp << 16, 0xFF00 | ramp << 16}, {{{0xFFFF, 0x0000, 0}, {0xFFFF, 0x0000, 0}}}));
  ASSERT_TRUE(decoded && decoded->compressed);
  // End alphas 255 and 0, larger first, give six steps of sevenths, rounded down: 255 * 6 / 7 =
  // 218.57 becomes 218. In the order 0 and 255 there are four steps of fifths, 51 apart, and
  // indices 6 and 7 mean 0 and 255.
  const std::array<uint32_t, 8> eight{255, 0, 218, 182, 145, 109, 72, 36}, six{0, 255, 51, 102, 153, 204, 0, 255};
  Image expected({8, 4});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const int index = y < 2 ? y * 4 + x : 0;
      expected.at(x, y) = argb::with_alpha(argb::white, eight[index]);
      expected.at(x + 4, y) = argb::with_alpha(argb::white, six[index]);
    }
  }
  EXPECT_EQ(decoded->image, AsPng(expected));
}

TEST(PictureFormats, CompressedDdsKeepsItsStoredLevels) {
  const Bytes white = test::colour_block({0xFFFF, 0, 0}), black = test::colour_block({0, 0, 0});
  // An 8 x 8 level has four blocks, and the levels of 4, 2 and 1 pixels take one whole block each.
  // The third level is white under black ones, so levels recomputed from the first would not
  // match.
  const std::array<Bytes, 4> levels{Bytes(4 * white.size(), 0), black, white, black};
  const Bytes file = test::dds_file("DXT1", 8, 8, levels);
  const auto decoded = decode_image(file);
  ASSERT_TRUE(decoded && decoded->compressed);
  ASSERT_EQ(decoded->compressed->faces.size(), 1);
  EXPECT_EQ(decoded->compressed->faces[0], std::vector<Bytes>(levels.begin(), levels.end()));
  // DXT1 can hold transparent pixels, but no index 3 occurs here, so the picture counts as opaque.
  EXPECT_EQ(decoded->channels, ImageChannels::Rgb);
  // Even one byte missing from the smallest level refuses the whole file.
  EXPECT_FALSE(decode_image(ByteView(file).first(file.size() - 1)));
  EXPECT_FALSE(decode_image(test::dds_file("DXT2", 8, 8, levels)));
}

/// The start of a PNG file: its header with the colour type and bit depth, then chunks of no content.
Bytes PngStart(uint8_t colours, uint8_t depth, std::initializer_list<std::string_view> chunks) {
  ByteWriter out;
  const auto chunk = [&](std::string_view type, ByteView content) {
    const std::array<uint8_t, 4> length{0, 0, 0, static_cast<uint8_t>(content.size())};  // big-endian
    out.write(length).write_bytes(text_bytes(type));
    out.write_bytes(content).write(uint32_t{0});
  };
  out.write_bytes(text_bytes("\x89PNG\r\n\x1A\n"));
  // Width 4 and height 4, big-endian, then depth, colour type, compression, filter and interlace.
  const std::array<uint8_t, 13> header{0, 0, 0, 4, 0, 0, 0, 4, depth, colours, 0, 0, 0};
  chunk("IHDR", header);
  for (const std::string_view type : chunks) chunk(type, {});
  return out.take();
}

/// A BMP header of 16 or 32 bits a pixel whose masks follow a short header, or lie in a long one with alpha.
Bytes BitmapStart(uint16_t bits, uint32_t compression, std::array<uint32_t, 4> masks, bool long_header) {
  ByteWriter out;
  out.write_bytes(text_bytes("BM")).write(std::array<uint32_t, 3>{});
  out.write(std::array<int32_t, 3>{long_header ? 108 : 40, 4, 4}).write(uint16_t{1}).write(bits).write(compression);
  // Five words of sizes and palette counts bring the header to 40 bytes. The long form adds four
  // masks and 13 words, 68 bytes, to reach 108. In the short form three masks follow the header,
  // and the fourth of `masks` is dropped.
  out.write(std::array<uint32_t, 5>{});
  if (long_header) return out.write(masks).write(std::array<uint32_t, 13>{}).take();
  return out.write(std::array<uint32_t, 3>{masks[0], masks[1], masks[2]}).take();
}

/// A DDS header of pixels laid out by masks: red (or luminance), green, blue, alpha.
Bytes PlainDds(uint32_t flags, uint32_t bits, std::array<uint32_t, 4> masks) {
  constexpr uint32_t caps_size_pitch_and_format = 0x100F, texture = 0x1000;
  std::array<uint32_t, 31> header{124, caps_size_pitch_and_format, 4, 4};
  header[18] = 32;
  header[19] = flags;
  header[21] = bits;
  // Words 22 to 25 hold the masks. The alpha mask is written even when `flags` does not announce
  // alpha, so that the two can disagree.
  std::ranges::copy(masks, header.begin() + 22);
  header[26] = texture;
  return ByteWriter().write_bytes(text_bytes("DDS ")).write(header).take();
}

TEST(PictureFormats, TheStoredFormatIsTheOneThatTheFileHolds) {
  using gfx::Format;
  constexpr uint8_t grey = 0, rgb = 2, palette = 3, grey_alpha = 4, rgba = 6;
  constexpr uint32_t plain = 0, masked = 3, png_inside = 5;
  constexpr uint32_t dds_rgb = 0x40, dds_alpha = 0x1, dds_luminance = 0x20000, dds_alpha_only = 0x2;
  const Image picture = Colours(0xFFFFFFFF);
  // Start marker, then a frame header: length 11, 8 bits, 4 x 4 and one component, which makes it
  // grey.
  const Bytes grey_jpeg{0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 4, 0, 4, 1, 1, 0x11, 0};
  // In a PNG without alpha of its own, a tRNS chunk before the pixels adds one, so grey turns from
  // L8 to A8L8. The search ends at tRNS or IDAT; a file that stops before either stays undecided
  // and gives nullopt. For BMP and DDS the masks decide, and a layout with no matching format also
  // gives nullopt. An alpha mask in a DDS counts only if the flag is set: the same 1555 masks give
  // A1R5G5B5 or X1R5G5B5.
  const struct {
    const char* what;
    Bytes start;
    std::optional<Format> format;
  } cases[] = {
      {"TGA grey", tga_file(picture, {.bits = 8}), Format::L8},
      {"TGA palette", tga_file(picture, {.bits = 8, .palette = {picture.row(1).begin(), picture.row(1).end()}}),
       Format::P8},
      {"TGA 16", tga_file(picture, {.bits = 16}), Format::X1R5G5B5},
      {"TGA 16 alpha", tga_file(picture, {.bits = 16, .alpha_bits = 1}), Format::A1R5G5B5},
      {"TGA 24", tga_file(picture, {.bits = 24, .run_length = true}), Format::R8G8B8},
      {"TGA 32", tga_file(picture, {.bits = 32}), Format::X8R8G8B8},
      {"TGA 32 alpha", tga_file(picture, {.bits = 32, .alpha_bits = 8}), Format::A8R8G8B8},
      {"PNG grey", PngStart(grey, 8, {"IDAT"}), Format::L8},
      {"PNG grey transparent", PngStart(grey, 8, {"tEXt", "tRNS", "IDAT"}), Format::A8L8},
      {"PNG grey alpha", PngStart(grey_alpha, 8, {}), Format::A8L8},
      {"PNG rgb", *encode_image(picture, ImageFileFormat::Png, ImageChannels::Rgb), Format::X8R8G8B8},
      {"PNG rgb transparent", PngStart(rgb, 8, {"tRNS"}), Format::A8R8G8B8},
      {"PNG rgba", *encode_image(picture, ImageFileFormat::Png, ImageChannels::Argb), Format::A8R8G8B8},
      {"PNG palette", PngStart(palette, 4, {}), Format::P8},
      {"PNG rgba 16", PngStart(rgba, 16, {}), Format::A16B16G16R16},
      {"PNG grey 16", PngStart(grey, 16, {"IDAT"}), std::nullopt},
      {"PNG cut before its pixels", PngStart(rgb, 8, {"PLTE"}), std::nullopt},
      {"BMP 24", *encode_image(picture, ImageFileFormat::Bmp, ImageChannels::Rgb), Format::R8G8B8},
      {"BMP 32 alpha", *encode_image(picture, ImageFileFormat::Bmp, ImageChannels::Argb), Format::A8R8G8B8},
      {"BMP 32", BitmapStart(32, plain, {}, false), Format::X8R8G8B8},
      {"BMP 16", BitmapStart(16, plain, {}, false), Format::X1R5G5B5},
      {"BMP 565", BitmapStart(16, masked, {0xF800, 0x7E0, 0x1F}, false), Format::R5G6B5},
      {"BMP 4444", BitmapStart(16, masked, {0xF00, 0xF0, 0xF, 0xF000}, true), Format::A4R4G4B4},
      {"BMP odd masks", BitmapStart(16, masked, {0xF000, 0xF00, 0xF0}, false), std::nullopt},
      {"BMP holding a PNG", BitmapStart(0, png_inside, {}, false), std::nullopt},
      {"DIB", test::dib_file(picture), Format::X8R8G8B8},
      {"JPEG", *encode_image(picture, ImageFileFormat::Jpeg, ImageChannels::Rgb), Format::X8R8G8B8},
      {"JPEG grey", grey_jpeg, Format::L8},
      {"DXT1", test::dxt_file("DXT1", Image({4, 4})), Format::DXT1},
      {"DXT3", test::dxt_file("DXT3", Image({4, 4})), Format::DXT3},
      {"DXT5", test::dxt_file("DXT5", Image({4, 4})), Format::DXT5},
      {"DDS 32", *encode_image(picture, ImageFileFormat::Dds, ImageChannels::Rgb), Format::X8R8G8B8},
      {"DDS 565", PlainDds(dds_rgb, 16, {0xF800, 0x7E0, 0x1F}), Format::R5G6B5},
      {"DDS 1555", PlainDds(dds_rgb | dds_alpha, 16, {0x7C00, 0x3E0, 0x1F, 0x8000}), Format::A1R5G5B5},
      {"DDS 1555 without its alpha", PlainDds(dds_rgb, 16, {0x7C00, 0x3E0, 0x1F, 0x8000}), Format::X1R5G5B5},
      {"DDS luminance", PlainDds(dds_luminance, 8, {0xFF}), Format::L8},
      {"DDS luminance alpha", PlainDds(dds_luminance | dds_alpha, 16, {0xFF, 0, 0, 0xFF00}), Format::A8L8},
      {"DDS alpha", PlainDds(dds_alpha_only, 8, {0, 0, 0, 0xFF}), Format::A8},
      {"text", {'N', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(peek_stored_format(c.start), c.format) << c.what;

  const auto decoded = decode_image(tga_file(picture, {.bits = 16, .alpha_bits = 1}));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->stored_format, Format::A1R5G5B5);
}

TEST(PictureFormats, TheUnusedByteOfABmpOf32BitsIsNoAlpha) {
  ByteWriter out;
  constexpr uint32_t file_header_size = 14, info_header_size = 40, pixels_size = 8;
  out.write_bytes(text_bytes("BM")).write(file_header_size + info_header_size + pixels_size).write(uint32_t{0});
  out.write(file_header_size + info_header_size).write(info_header_size).write(std::array<int32_t, 2>{2, 1});
  out.write(uint16_t{1}).write(uint16_t{32}).write(std::array<uint32_t, 6>{0, pixels_size});
  // The top bytes 0x00 and 0x80 differ, so the decoder cannot take them for a constant filler. The
  // 40-byte header declares no alpha mask, and both pixels must come out with alpha 255.
  const Bytes file = out.write(std::array<uint32_t, 2>{0x00112233, 0x80445566}).take();

  const auto decoded = decode_image(file);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->stored_format, gfx::Format::X8R8G8B8);
  EXPECT_EQ(decoded->channels, ImageChannels::Rgb);
  EXPECT_EQ(decoded->image.at(0, 0), 0xFF112233);
  EXPECT_EQ(decoded->image.at(1, 0), 0xFF445566);
}

}  // namespace
}  // namespace platform

#include <gtest/gtest.h>

#include <array>

#include "platform/data/byte_writer.h"
#include "platform/image/argb.h"
#include "platform/image/image_file.h"
#include "platform/support/picture_files.h"

namespace platform {
namespace {

using test::ColourBlock;

constexpr uint32_t four_in_turn = 0xE4E4E4E4;  // indices 0, 1, 2, 3, 0, 1, ...

/// The picture that a PNG file of it gives back.
Image AsPng(const Image& picture) {
  return decode_image(*encode_image(picture, ImageFileFormat::Png, ImageChannels::Argb))->image;
}

/// Five wide, so that runs and rows do not line up; every channel is 0, 0x84 or 0xFF, which 16 bits keep exactly.
Image Colours(uint32_t alpha_mask) {
  const std::array<uint32_t, 5> row{0xFFFF0000, 0xFF00FF84, 0xFF8484FF, 0xFFFFFFFF, 0xFF000000};
  Image picture({5, 3});
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) picture.at(x, y) = row[(x + y) % 5];
  }
  picture.at(1, 0) = picture.at(2, 0);  // a run
  picture.at(4, 2) &= alpha_mask;
  return picture;
}

TEST(PictureFormats, TgaInEveryDepthAndOrderGivesThePictureOfItsPng) {
  Image grey({5, 3});
  for (int i = 0; i < 15; ++i) grey.pixels()[i] = argb::pack(255, i * 17, i * 17, i * 17);
  const Image opaque = Colours(0xFFFFFFFF), translucent = Colours(0x80FFFFFF), clear = Colours(0x00FFFFFF);
  const std::vector<uint32_t> palette{opaque.row(1).begin(), opaque.row(1).end()};  // all five colours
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
  unknown_type[2] = 4;
  EXPECT_FALSE(decode_image(unknown_type));
  const Bytes index_past_palette = test::tga_file(Colours(0xFFFFFFFF), {.bits = 8, .palette = {0xFFFF0000}});
  EXPECT_FALSE(decode_image(index_past_palette));
}

TEST(PictureFormats, TgaReadsNothingThatItsFileDoesNotHold) {
  const Image picture = Colours(0xFFFFFFFF);
  // A true-colour file with a palette of one entry of 64 bits, which it passes over.
  const Bytes file = test::tga_file(picture, {.bits = 24});
  Bytes unused_palette(file.begin(), file.begin() + 18);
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
  for (int i = 0; i < 8; ++i) ramp |= uint64_t(i) << (3 * i);
  const auto decoded = decode_image(
      TwoBlocks("DXT5", {0xFF | ramp << 16, 0xFF00 | ramp << 16}, {{{0xFFFF, 0x0000, 0}, {0xFFFF, 0x0000, 0}}}));
  ASSERT_TRUE(decoded && decoded->compressed);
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
  const std::array<Bytes, 4> levels{Bytes(4 * white.size(), 0), black, white, black};
  const Bytes file = test::dds_file("DXT1", 8, 8, levels);
  const auto decoded = decode_image(file);
  ASSERT_TRUE(decoded && decoded->compressed);
  ASSERT_EQ(decoded->compressed->faces.size(), 1);
  EXPECT_EQ(decoded->compressed->faces[0], std::vector<Bytes>(levels.begin(), levels.end()));
  EXPECT_EQ(decoded->channels, ImageChannels::Rgb);
  EXPECT_FALSE(decode_image(ByteView(file).first(file.size() - 1)));
  EXPECT_FALSE(decode_image(test::dds_file("DXT2", 8, 8, levels)));
}

}  // namespace
}  // namespace platform

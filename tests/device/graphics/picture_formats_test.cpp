/*
 * Loads pictures from TGA, DIB and DDS files and checks the texture's format, its mip levels and
 * what it draws. The reference is a PNG made from the same decoded file, so precision lost in
 * storage affects both sides alike. Further tests cover when compressed blocks survive loading,
 * and what patching and a device reset do to them. The fixture draws over a chequer, which makes
 * errors in alpha visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/graphics/resources/image_file_cache.h"
#include "device/graphics/resources/texture.h"
#include "device/support/graphics_test.h"
#include "platform/gfx/scoped.h"
#include "platform/image/image_file.h"
#include "platform/support/picture_files.h"

namespace {

using gfx::Format;
using platform::Image;
using platform::Result;

// A full mip chain from 64 down to 1 has seven levels, the count that the tests expect and the DDS
// files carry.
constexpr int edge = 64;
constexpr int gap = 8;

/// Red across, green down, a blue disc, and alpha falling towards the right edge where `translucent`.
Image Picture(bool translucent) {
  Image picture({edge, edge});
  for (int y = 0; y < edge; ++y) {
    for (int x = 0; x < edge; ++x) {
      // The disc is centred on (40, 24) with a radius of 16, since 256 is 16 squared. Being off
      // centre, it shows a flipped or mirrored picture.
      const int dx = x - 40, dy = y - 24;
      const uint32_t blue = dx * dx + dy * dy < 256 ? 0xFF : 0x20;
      // The last column has x = 63, giving alpha 66 and red 252, so no channel leaves its byte.
      const uint32_t alpha = translucent ? 255 - x * 3 : 255;
      picture.at(x, y) = argb::pack(alpha, x * 4, y * 4, blue);
    }
  }
  return picture;
}

Image Grey() {
  Image picture = Picture(false);
  // Equal channels survive storage as a single luminance value, so an 8-bit file can hold this
  // picture without loss.
  for (uint32_t& pixel : picture.pixels())
    pixel = argb::pack(255, argb::green(pixel), argb::green(pixel), argb::green(pixel));
  return picture;
}

struct PictureFile {
  std::string name;
  platform::Bytes file;
  Format stored;  ///< The texture's format when none is asked for.
};

std::vector<PictureFile> Files() {
  using platform::test::tga_file;
  const Image opaque = Picture(false), translucent = Picture(true);
  // Formats without alpha get the opaque picture. The TGA files also vary in run-length packing
  // and row order, which must not show in the result. The 7 in the DXT files is their number of
  // mip levels.
  return {
      {"rle24.tga", tga_file(opaque, {.bits = 24, .run_length = true}), Format::R8G8B8},
      {"top32.tga", tga_file(translucent, {.bits = 32, .top_first = true, .alpha_bits = 8}), Format::A8R8G8B8},
      {"rle16.tga", tga_file(opaque, {.bits = 16, .run_length = true, .top_first = true}), Format::X1R5G5B5},
      {"grey8.tga", tga_file(Grey(), {.bits = 8}), Format::L8},
      {"plain.dib", platform::test::dib_file(opaque), Format::X8R8G8B8},
      {"dxt1.dds", platform::test::dxt_file("DXT1", opaque, 7), Format::DXT1},
      {"dxt3.dds", platform::test::dxt_file("DXT3", translucent, 7), Format::DXT3},
      {"dxt5.dds", platform::test::dxt_file("DXT5", translucent, 7), Format::DXT5},
  };
}

// The screen has the size of the contact sheet: four columns of picture pairs, 4 * 136 = 544 wide,
// and two rows, 2 * 72 = 144 high, enough for the eight files.
struct PictureFormats : GraphicsTest {
  PictureFormats() : GraphicsTest({4 * (2 * edge + gap), 2 * (edge + gap)}) {}

  /// The texture, drawn over a grey chequer so that its alpha shows.
  Image Drawn(const Ref<D3DTexture>& texture) {
    ClearScreen();
    // Drawn before blending is switched on, so the tiles themselves are laid down plainly.
    Chequer({0, 0});
    const gfx::Scoped blend(D3D_State().blend, {.enabled = true, .color = gfx::alpha_blending});
    texture->Draw({0, 0, edge, edge});
    return CaptureScreen().cropped({0, 0, edge, edge});
  }

  static void Chequer(math::Point at) {
    for (int y = 0; y < edge; y += 8) {
      for (int x = 0; x < edge; x += 8) {
        // The tile number x / 8 + y / 8 alternates between odd and even along rows and columns.
        const uint32_t grey = (x + y) / 8 % 2 ? 0xFF808080 : 0xFFC0C0C0;
        TextureOf(Image({8, 8}, grey))->Draw({at.x + x, at.y + y, at.x + x + 8, at.y + y + 8});
      }
    }
  }
};

TEST_F(PictureFormats, EachLoadsAsItIsStoredAndDrawsAsItsPictureDoesFromAPng) {
  // Zero asks for the full chain, hence the seven levels below.
  const gfx::Scoped levels(TextureMipLevels, 0);
  Image sheet({4 * (2 * edge + gap), 2 * (edge + gap)}, argb::black);
  int cell = 0;
  for (const PictureFile& picture : Files()) {
    SCOPED_TRACE(picture.name);
    folder.write(picture.name, picture.file);
    // Encodes what the file decodes to, not the picture it was made from; otherwise a 16-bit file
    // would differ through its five bits a channel.
    WritePicture(picture.name + ".png", platform::decode_image(picture.file)->image);
    const Ref<D3DTexture> texture = D3D_LoadTexture(picture.name);
    const Ref<D3DTexture> png = D3D_LoadTexture(picture.name + ".png");
    // Ends the test on a missing texture, as the lines below dereference it.
    ASSERT_TRUE(texture && texture->Texture());
    EXPECT_EQ(texture->Format(), picture.stored);
    EXPECT_EQ(texture->Texture()->description().levels, 7);

    // The driver decodes the compressed ones, and may round the colours between the end points otherwise.
    const bool compressed = picture.name.ends_with(".dds");
    const Image drawn = Drawn(texture), expected = Drawn(png);
    EXPECT_TRUE(SamePicture(drawn, expected, compressed ? 2 : 0));
    // The pair for cell 5 goes to column 1, row 1, at (136, 72), with the PNG's drawing directly
    // to its right.
    const math::Point at{cell % 4 * (2 * edge + gap), cell / 4 * (edge + gap)};
    sheet.paste(drawn, at);
    sheet.paste(expected, {at.x + edge, at.y});
    ++cell;
  }
  SaveShot(sheet, "picture_formats");
}

TEST_F(PictureFormats, CompressedFilesStayCompressedWhereTheDriverKeepsThemSo) {
  ASSERT_TRUE(D3D_Device()->driver().keeps_compressed_textures) << "Mesa offers S3TC";
  folder.write("all.dds", platform::test::dxt_file("DXT5", Picture(true), 7));
  folder.write("top.dds", platform::test::dxt_file("DXT3", Picture(true), 1));
  const auto loaded = [](std::string_view path, int levels, TextureOptions options = {}) {
    const gfx::Scoped mips(TextureMipLevels, levels);
    // Textures are shared by path, format and filter, so a shared load could return one made
    // earlier with another number of levels.
    options.shared = false;
    const Ref<D3DTexture> texture = D3D_LoadTexture(path, options);
    return std::pair(texture->Format(), texture->Texture()->description().levels);
  };
  EXPECT_EQ(loaded("all.dds", 0), std::pair(Format::DXT5, 7));
  {
    // Through the cache of story pictures too.
    const gfx::Scoped cached(ImageFileCacheEnabled, true);
    EXPECT_EQ(loaded("all.dds", 0), std::pair(Format::DXT5, 7));
    ClearFileCache();
  }
  // A request for fewer levels than the file's seven still keeps the blocks.
  EXPECT_EQ(loaded("all.dds", 3), std::pair(Format::DXT5, 3));
  EXPECT_EQ(loaded("top.dds", 1), std::pair(Format::DXT3, 1));
  // Levels that the file lacks, a colour key or another format are made from the decoded picture.
  EXPECT_EQ(loaded("top.dds", 0), std::pair(Format::A8R8G8B8, 7));
  EXPECT_EQ(loaded("all.dds", 1, {.colour_key = argb::black}), std::pair(Format::A8R8G8B8, 1));
  EXPECT_EQ(loaded("all.dds", 1, {.format = Format::A4R4G4B4}), std::pair(Format::A4R4G4B4, 1));
  // Halving needs no decoding, as the file's second level is already 32 by 32. SourceSize still
  // reports the size in the file.
  const gfx::Scoped divisor(TextureSizeDivisor, 2);
  const Ref<D3DTexture> half = D3D_LoadTexture("all.dds", {.shared = false});
  EXPECT_EQ(half->Format(), Format::DXT5);
  EXPECT_EQ(half->TextureSize(), (math::Size{edge / 2, edge / 2}));
  EXPECT_EQ(half->SourceSize(), (math::Size{edge, edge}));
}

TEST_F(PictureFormats, APatchOntoCompressedPixelsShowsAndTheirBlocksComeThroughAReset) {
  folder.write("all.dds", platform::test::dxt_file("DXT5", Picture(true), 7));
  const Image patch({8, 4}, argb::pack(255, 0x10, 0x20, 0x30));
  WritePicture("patch.png", patch);
  const gfx::Scoped levels(TextureMipLevels, 0);
  const Ref<D3DTexture> texture = D3D_LoadTexture("all.dds", {.shared = false});
  ASSERT_EQ(texture->Format(), Format::DXT5);
  // Read before the patch, as references for what must change and what must not.
  const Image top = texture->Texture()->read(), second = texture->Texture()->read({.level = 1});

  // Level 0 takes the patch, and the smaller levels stay as they were.
  EXPECT_EQ(texture->LoadAt("patch.png", 20, 30), Result::Ok);
  Image expected = top;
  // The patch covers rows 30 to 33, so it cuts through 4 by 4 blocks at rows 28 and 32. The exact
  // comparison demands that the neighbours in those blocks keep their colours.
  expected.paste(patch, {20, 30});
  EXPECT_EQ(texture->Texture()->read(), expected);
  EXPECT_EQ(texture->Texture()->read({.level = 1}), second);
  EXPECT_TRUE(SamePicture(Drawn(texture), Drawn(TextureOf(expected))));

  // Direct3D 9 drops the contents of the default pool on a reset, so the texture has to be filled
  // again, in the same compressed format.
  const Ref<D3DTexture> lost = D3D_LoadTexture("all.dds", {.shared = false, .pool = Pool::Default});
  ASSERT_EQ(LoseAndResetDevice(), Result::Ok);
  EXPECT_EQ(lost->Format(), Format::DXT5);
  EXPECT_EQ(lost->Texture()->read(), top);
}

}  // namespace

/*
 * Tests how textures are loaded, shared, patched and drawn, and how their pixel format is chosen.
 * Loading goes through TextureList, where a texture can be found again by its path while somebody
 * holds a reference. A file that cannot be read fails, while one that cannot be decoded yields an
 * empty texture. The format tests at the end need no device, since they pass in a predicate that
 * plays its part.
 */
#include "device/graphics/resources/texture.h"

#include <gmock/gmock.h>

#include <ranges>
#include <thread>

#include "base/settings/options.h"
#include "device/graphics/resources/file_texture.h"
#include "device/graphics/resources/texture_format.h"
#include "device/support/graphics_test.h"

namespace {

using gfx::Format;
using platform::Image;
using platform::Result;
using testing::HasSubstr;

constexpr uint32_t red = 0xFFFF0000;

/// Opaque, with no two pixels alike.
Image Pattern(math::Size size) {
  Image image(size);
  uint32_t seed = 0;
  // The step is odd, so the low 24 bits do not repeat within 2^24 pixels. A shifted or swapped
  // pixel therefore shows in a comparison.
  for (uint32_t& pixel : image.pixels()) pixel = argb::with_alpha(seed += 0x9E3779, 255);
  return image;
}

struct Textures : GraphicsTest {
  Textures() : GraphicsTest({32, 32}) { WritePicture("bmp\\a.png", picture); }

  // Neither side is a power of two, so a texture padded or stretched to one would not match.
  const Image picture = Pattern({13, 6});
};

TEST_F(Textures, DrawnOneToOneComesBackPixelForPixel) {
  const Ref<D3DTexture> texture = D3D_LoadTexture("bmp\\a.png");
  // Linear filtering gives exact pixels only if texel centres meet pixel centres; half a pixel
  // off, it would blend neighbours.
  for (const gfx::Filter filter : {gfx::Filter::Point, gfx::Filter::Linear}) {
    ClearScreen();
    D3D_State().samplers[0].set_filter(filter);
    // The target is 13 by 6, the picture's own size; the next call copies a 4 by 3 part, again
    // unscaled.
    texture->Draw({3, 2, 16, 8});
    texture->Draw({0, 20, 4, 23}, math::Rect{5, 1, 9, 4});
    Image expected({32, 32}, argb::black);
    expected.paste(picture, {3, 2});
    expected.paste(picture.cropped({5, 1, 9, 4}), {0, 20});
    EXPECT_TRUE(SamePicture(CaptureScreen(), expected));
  }
}

TEST_F(Textures, AreSharedByPathFormatAndFilter) {
  const Ref<D3DTexture> first = D3D_LoadTexture("bmp\\a.png");
  const auto shares = [&](std::string_view path, TextureOptions options) {
    return D3D_LoadTexture(path, options).object == first;
  };
  EXPECT_TRUE(shares("BMP\\A.PNG", {}));
  // Naming the format that the file would get anyway leads to the same texture. Case in the path
  // is ignored too, but a forward slash makes it another path.
  EXPECT_TRUE(shares("bmp\\a.png", {.format = Format::A8R8G8B8}));
  EXPECT_FALSE(shares("bmp/a.png", {}));
  EXPECT_FALSE(shares("bmp\\a.png", {.format = Format::R5G6B5}));
  EXPECT_FALSE(shares("bmp\\a.png", {.filter = platform::ImageFilter::Linear}));
  EXPECT_FALSE(shares("bmp\\a.png", {.shared = false}));
  // The textures that did not match were released at once, and with that left the list.
  EXPECT_EQ(TextureList.Size(), 1);
  EXPECT_EQ(first->Name(), "a.png");
}

TEST_F(Textures, ACubeMapGetsItsSixFacesAndIsShared) {
  // A DDS file begins with 128 bytes of header, and the byte changed below belongs to the flags
  // that describe its shape.
  constexpr size_t header_size = 128, shape_offset = 112;
  const auto face_file = [](uint32_t face) {
    return *encode_image(Image({4, 4}, red + face), platform::ImageFileFormat::Dds, platform::ImageChannels::Argb);
  };
  platform::Bytes file = face_file(0);
  // Makes the header of a flat picture announce a cube map with its six faces.
  file[shape_offset + 1] = 0xFE;
  for (uint32_t face = 1; face < 6; ++face) {
    // The later faces add their pixels alone, as the file has one header.
    std::ranges::copy(face_file(face) | std::views::drop(header_size), std::back_inserter(file));
  }
  folder.write("sky.dds", file);

  // Halving turns the 4 by 4 faces into 2 by 2, and the full chain then adds a level of 1 by 1.
  // The faces are of one colour, so scaling cannot alter it.
  const gfx::Scoped divisor(TextureSizeDivisor, 2), levels(TextureMipLevels, 0);
  const Ref<D3DTexture> cube = D3D_LoadCubeTexture("sky.dds");
  ASSERT_TRUE(cube && cube->IsCube());
  EXPECT_EQ(cube->Texture()->read({.face = 3}), Image({2, 2}, red + 3));
  EXPECT_EQ(cube->Texture()->read({.level = 1, .face = 5}), Image({1, 1}, red + 5));
  EXPECT_EQ(D3D_LoadCubeTexture("SKY.dds").object, cube);
}

TEST_F(Textures, FileThatReadsButDoesNotDecodeGivesAnEmptyTextureFoundByItsName) {
  folder.write("bad.png", "not a picture");
  const Created<D3DTexture> bad = D3D_LoadTexture("bad.png");
  // Reading succeeded, so the result is Ok even though the texture is empty. Callers must check
  // Texture() as well.
  ASSERT_EQ(bad.result, Result::Ok);
  EXPECT_FALSE(bad.object->Texture());
  EXPECT_EQ(D3DTexture::Find("BAD.PNG"), bad.object);
  // The empty texture is shared like a good one, which spares decoding the file again.
  EXPECT_EQ(D3D_LoadTexture("bad.png").object, bad.object);
  const Created<D3DTexture> flat_cube = D3D_LoadCubeTexture("bmp\\a.png");
  EXPECT_TRUE(flat_cube.object && !flat_cube.object->Texture());

  EXPECT_EQ(D3D_LoadTexture("none.png").result, Result::Fail);
  // The list holds the bad picture and the flat one loaded as a cube; the missing file adds
  // nothing.
  EXPECT_EQ(TextureList.Size(), 2);
  const std::string log = folder.log();
  // Splitting gives one piece more than there are reports, so 3 means two reports for the three
  // loads that could not be decoded.
  EXPECT_EQ(std::ranges::distance(std::views::split(log, std::string_view("D3DXERR_INVALIDDATA"))), 3) << log;
  EXPECT_THAT(log, HasSubstr("D3DTexture::Create(memory): D3DXERR_INVALIDDATA"));
  EXPECT_THAT(log, HasSubstr("D3DTexture::Create(file): E_FAIL \"none.png\""));
}

TEST_F(Textures, HeedTheDivisorTheMipLevelsAndTheColourKey) {
  WritePicture("b.png", Image({8, 1}, {red, red, 0xFF000010, 0xFF000030, 0, 0, 0, 0}));
  const gfx::Scoped divisor(TextureSizeDivisor, 2);
  const gfx::Scoped levels(TextureMipLevels, 2);
  // The key turns red into transparent zero. Halving then averages 0x10 and 0x30 to 0x20, and the
  // next level averages that with a transparent pixel: blue 0x10 and alpha 0x80.
  const Ref<D3DTexture> texture = D3D_LoadTexture("b.png", {.colour_key = red});
  EXPECT_EQ(texture->ImageSize(), (math::Size{4, 1}));
  EXPECT_EQ(texture->SourceSize(), (math::Size{8, 1}));
  EXPECT_EQ(texture->Texture()->read(), Image({4, 1}, {0, 0xFF000020, 0, 0}));
  EXPECT_EQ(texture->Texture()->read({.level = 1}), Image({2, 1}, {0x80000010, 0}));
}

TEST_F(Textures, LoadAtPastesAnImageThatFits) {
  const Ref<D3DTexture> texture = D3D_CreateTexture({16, 8}, TextureUsage::Plain, Format::A8R8G8B8, Pool::Managed);
  texture->ColorFill(red);
  // This fits exactly, as 3 + 13 = 16 and 2 + 6 = 8. At x = 4 the picture would end at 17, and the
  // refused call must leave the pixels alone.
  EXPECT_EQ(texture->LoadAt("bmp\\a.png", 3, 2), Result::Ok);
  EXPECT_EQ(texture->LoadAt("bmp\\a.png", 4, 0), Result::InvalidCall);
  Image expected({16, 8}, red);
  expected.paste(picture, {3, 2});
  EXPECT_TRUE(SamePicture(texture->Texture()->read(), expected));
}

TEST_F(Textures, ThreadsMayLoadAndReleaseTheSameFile) {
  const auto churn = [] {
    // Each pass drops its reference at once, so one thread may release the last one while the
    // other looks the file up. Both threads are joined at the end of their block, before the list
    // is counted.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(D3D_LoadTexture("bmp\\a.png").object->ImageSize().width, 13);
  };
  { const std::jthread one(churn), other(churn); }
  EXPECT_EQ(TextureList.Size(), 0);
}

TEST_F(Textures, FileTextureTriesOnceAndHeedsTheMipMapSetting) {
  velmo::graphic::file_texture_t late("late.png", 3), mipped("bmp\\a.png", 3), plain("late.png", 3);
  late.load();
  WritePicture("late.png", picture);
  // The file exists by now, but the first attempt has settled the matter for this object. Another
  // object with the same path, plain, loads it below.
  late.load();
  EXPECT_FALSE(late.texture());

  mipped.load();
  // Applies to what is loaded from here on: the texture loaded before keeps its three levels.
  const gfx::Scoped setting(MipMap, 0);
  plain.load();
  EXPECT_EQ(mipped.texture()->Texture()->description().levels, 3);
  EXPECT_EQ(plain.texture()->Texture()->description().levels, 1);
}

TEST(TextureFormat, StepsDownUntilTheDeviceAgrees) {
  using platform::ImageChannels;
  EXPECT_EQ(ChooseTextureFormat(Format::Unknown, ImageChannels::Rgb), Format::X8R8G8B8);
  // With A8R8G8B8 refused, the next choice still has alpha. A format without it is taken when
  // nothing better is supported, as in the check after this one.
  EXPECT_EQ(ChooseTextureFormat(Format::Unknown, ImageChannels::Argb, [](Format f) { return f != Format::A8R8G8B8; }),
            Format::A4R4G4B4);
  EXPECT_EQ(ChooseTextureFormat(Format::Unknown, ImageChannels::Argb, [](Format f) { return f == Format::R5G6B5; }),
            Format::R5G6B5);
  // When the device refuses every format the result is empty, so callers must test it.
  EXPECT_FALSE(ChooseTextureFormat(Format::A8, ImageChannels::Argb, [](Format) { return false; }));
}

TEST(TextureFormat, AFileGivesTheFormatItStoresWhereATextureCanHaveIt) {
  using platform::ImageChannels;
  const auto all = [](Format) { return true; };
  const auto no_luminance = [](Format f) { return f != Format::L8; };
  const auto no_blocks = [](Format f) { return !gfx::is_compressed_format(f); };
  // The stored format counts when none is requested and the device supports it; a request for
  // A8R8G8B8 overrides it. Otherwise the channels decide between X8R8G8B8 and A8R8G8B8. In the
  // last case, asking for DXT1 does not get an uncompressed picture compressed.
  const struct {
    std::optional<Format> stored;
    ImageChannels channels;
    Format requested;
    bool (*is_supported)(Format);
    Format format;
  } cases[] = {
      {Format::L8, ImageChannels::Rgb, Format::Unknown, all, Format::L8},
      {Format::R5G6B5, ImageChannels::Rgb, Format::Unknown, all, Format::R5G6B5},
      {Format::A1R5G5B5, ImageChannels::Argb, Format::A8R8G8B8, all, Format::A8R8G8B8},
      {Format::L8, ImageChannels::Rgb, Format::Unknown, no_luminance, Format::X8R8G8B8},
      {std::nullopt, ImageChannels::Argb, Format::Unknown, all, Format::A8R8G8B8},
      // No texture holds a palette or 16 bits a channel: the decoded picture keeps its alpha.
      {Format::P8, ImageChannels::Rgb, Format::Unknown, all, Format::X8R8G8B8},
      {Format::P8, ImageChannels::Argb, Format::Unknown, all, Format::A8R8G8B8},
      {Format::A16B16G16R16, ImageChannels::Argb, Format::Unknown, all, Format::A8R8G8B8},
      {Format::DXT5, ImageChannels::Argb, Format::Unknown, all, Format::DXT5},
      {Format::DXT5, ImageChannels::Argb, Format::Unknown, no_blocks, Format::A8R8G8B8},
      {Format::X8R8G8B8, ImageChannels::Rgb, Format::DXT1, all, Format::X8R8G8B8},
  };
  for (const auto& c : cases) {
    // The choice is made from the channels and the stored format, so the image needs no pixels.
    platform::DecodedImage image{.channels = c.channels};
    image.stored_format = c.stored;
    EXPECT_EQ(ChooseTextureFormat(c.requested, image, c.is_supported), c.format)
        << static_cast<int>(c.stored.value_or(Format::Unknown)) << " asked " << static_cast<int>(c.requested);
  }
}

}  // namespace

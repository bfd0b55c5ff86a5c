/*
 * Loads effect textures and meshes by name and checks which object, size and format comes back.
 * The tests write small files into the fixture's folder and then call the loaders on them. A
 * texture is found again as long as somebody holds a reference to it, so it matters which
 * references are alive at each step. The expected formats depend on the device's back buffer,
 * which several tests reset before they ask.
 */
#include <algorithm>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "effect/list/effect_list.h"
#include "effect/resources/meshes.h"
#include "effect/resources/textures.h"
#include "effect/support/effect_test.h"
#include "platform/gfx/scoped.h"
#include "platform/image/image_file.h"
#include "platform/support/picture_files.h"

namespace {

using EffectResources = EffectTest;
using gfx::Format;

TEST_F(EffectResources, TexturesAreSharedReducedAndLiveAsLongAsTheirUsers) {
  WritePicture("bmp\\effect\\ball.png", platform::Image({16, 16}));
  // A reduction of 1 halves the picture once: the file's 16 pixels become 8 in the texture. It has
  // to be set before the first load.
  const gfx::Scoped reduce(FieldReduce, 1);
  Ref<D3DTexture> ball = LoadEffectTexture("ball");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->TextureSize().width, 8);
  EXPECT_EQ(TextureSizeDivisor, 1);
  // The name in capitals and the full resource path both lead to the reference already held, so
  // one file gives one texture.
  EXPECT_EQ(LoadEffectTexture("BALL"), ball);
  EXPECT_EQ(LoadEffectTexture(GetResourcePath(ResourceKey::EffectPicture, "ball")), ball);

  // Once its last user lets it go, the next load reads the file again.
  WritePicture("bmp\\effect\\ball.png", platform::Image({32, 32}));
  EXPECT_EQ(LoadEffectTexture("ball")->TextureSize().width, 8);
  ball = nullptr;
  // The reference had to go first: the load made while it was still held gave the 8 pixels of the
  // old file. This one reads the new file, whose 32 pixels are halved to 16.
  ball = LoadEffectTexture("ball");
  EXPECT_EQ(ball->TextureSize().width, 16);
  ball = nullptr;
  EXPECT_FALSE(D3DTexture::Find(GetResourcePath(ResourceKey::EffectPicture, "ball")))
      << "nothing holds it once its last user is gone";
}

TEST_F(EffectResources, ATextureThatFailsIsLookedForAgainAndLoggedOnceUntilItsFileChanges) {
  const auto log_lines = [&] { return std::ranges::count(folder.log(), '\n'); };
  folder.write("bmp\\effect\\broken.png", "no picture");
  // "late" has no file at all and "broken" has one that is no picture; from here on both are
  // expected to behave alike.
  for (const std::string name : {"late", "broken"}) {
    const auto before = log_lines();
    const Ref<D3DTexture> first_try = LoadEffectTexture(name);  // Without pixels, for the file that is no picture.
    const auto first = log_lines();
    EXPECT_GT(first, before) << name;
    // The failure is remembered, so neither three more loads nor a list that names the texture may
    // add a line to the log.
    for (int particle = 0; particle < 3; ++particle) EXPECT_FALSE(LoadEffectTexture(name)) << name;
    EffectTextureList list{name};
    EXPECT_EQ(log_lines(), first) << name;
    // A proper picture under the same name is enough to end the failure; no call is needed to
    // forget it.
    WritePicture("bmp\\effect\\" + name + ".png", platform::Image({16, 16}));
    const Ref<D3DTexture> mended = LoadEffectTexture(name);
    ASSERT_TRUE(mended) << name;
    EXPECT_EQ(mended->SourceSize().width, 16) << name;
  }
}

TEST_F(EffectResources, AListHasItsTexturesInTheBackBuffersFormat) {
  const platform::Image picture({4, 4});
  folder.write("bmp\\effect\\opaque.png",
               *encode_image(picture, platform::ImageFileFormat::Png, platform::ImageChannels::Rgb));
  D3DApp->Reset(PresentParameters{.back_buffer_size = {100, 100}, .back_buffer_format = Format::R5G6B5});
  const Ref<D3DTexture> stored = LoadEffectTexture("opaque");
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->Format(), Format::R5G6B5) << "the file's own";
  // The plain load kept the file's own format, so the list needs a second texture for the same
  // path. The list is a named variable because something must hold that texture while Find looks
  // for it.
  const EffectTextureList list{"opaque"};
  EXPECT_TRUE(D3DTexture::Find(GetResourcePath(ResourceKey::EffectPicture, "opaque"), Format::R5G6B5));
}

TEST_F(EffectResources, TheFormatSuitsTheBackBuffer) {
  const platform::Image picture({4, 4});
  WritePicture("bmp\\effect\\alpha.png", picture);
  folder.write("opaque.png", *encode_image(picture, platform::ImageFileFormat::Png, platform::ImageChannels::Rgb));
  EXPECT_EQ(GetImageFormatForDevice("bmp\\effect\\alpha.png"), Format::A8R8G8B8);
  EXPECT_EQ(GetImageFormatForDevice("missing.png"), Format::Unknown);

  D3DApp->Reset(PresentParameters{.back_buffer_size = {100, 100}, .back_buffer_format = Format::R5G6B5});
  EXPECT_EQ(GetImageFormatForDevice("opaque.png"), Format::R5G6B5);
  // A reduction of 2 halves twice: 4 pixels become 2, then 1.
  const gfx::Scoped reduce(CharReduce, 2);
  const Ref<D3DTexture> formatted = LoadEffectTextureFormatted("alpha");
  EXPECT_EQ(formatted->Format(), Format::A4R4G4B4);
  EXPECT_EQ(formatted->TextureSize().width, 1);
}

TEST_F(EffectResources, ThePicturesOwnFormatIsKeptUnlessTheTableSaysOtherwise) {
  const platform::Image picture({4, 4});
  folder.write("opaque.png", *encode_image(picture, platform::ImageFileFormat::Png, platform::ImageChannels::Rgb));
  folder.write("alpha.png", *encode_image(picture, platform::ImageFileFormat::Png, platform::ImageChannels::Argb));
  folder.write("indexed.bmp", platform::Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40,
                                              0,   0,   0, 4, 0, 0, 0, 4, 0, 0, 0, 1, 0, 8, 0});
  folder.write("blocks.dds", platform::test::dxt_file("DXT5", picture));

  // The same four files are asked for under both back buffers. The 16-bit one turns the three
  // uncompressed formats into 16-bit ones, while DXT5 stays as it is.
  const struct {
    Format back_buffer;
    const char* file;
    Format format;
  } cases[] = {{Format::X8R8G8B8, "opaque.png", Format::X8R8G8B8},  {Format::X8R8G8B8, "alpha.png", Format::A8R8G8B8},
               {Format::X8R8G8B8, "indexed.bmp", Format::A8R8G8B8}, {Format::X8R8G8B8, "blocks.dds", Format::DXT5},
               {Format::R5G6B5, "opaque.png", Format::R5G6B5},      {Format::R5G6B5, "alpha.png", Format::A4R4G4B4},
               {Format::R5G6B5, "indexed.bmp", Format::A1R5G5B5},   {Format::R5G6B5, "blocks.dds", Format::DXT5}};
  for (const auto& c : cases) {
    // The reset comes before the question, since the answer depends on the back buffer at that
    // moment.
    D3DApp->Reset(PresentParameters{.back_buffer_size = {100, 100}, .back_buffer_format = c.back_buffer});
    EXPECT_EQ(GetImageFormatForDevice(c.file), c.format) << c.file << " " << static_cast<int>(c.back_buffer);
  }
}

TEST_F(EffectResources, MeshesComeFromEitherFolderAndAreSharedByKey) {
  folder.write("mesh\\enemy\\dart.x", "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n");
  const Ref<D3DObject> first = LoadEffectMesh("dart", "arrow");
  ASSERT_TRUE(first);
  EXPECT_EQ(LoadEffectMesh("dart", "arrow"), first);
  // The second argument is part of the key: the same mesh name without it does not give the object
  // held in `first`.
  EXPECT_NE(LoadEffectMesh("dart"), first);
  EXPECT_FALSE(LoadEffectMesh("missing", "other"));
}

}  // namespace

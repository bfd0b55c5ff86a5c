#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "effect/list/effect_list.h"
#include "effect/resources/meshes.h"
#include "effect/resources/textures.h"
#include "effect/support/effect_test.h"
#include "platform/image/image_file.h"

namespace {

using EffectResources = EffectTest;
using gfx::Format;

TEST_F(EffectResources, TexturesAreSharedReducedAndRememberedEvenWhenMissing) {
  WritePicture("bmp\\effect\\ball.png", platform::Image({16, 16}));
  FieldReduce = 1;
  const Ref<D3DTexture> ball = LoadEffectTexture("ball");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->TextureSize().width, 8);
  EXPECT_EQ(TextureSizeDivisor, 1);
  EXPECT_EQ(LoadEffectTexture("BALL"), ball);
  EXPECT_EQ(LoadEffectTexture(GetResourcePath(ResourceKey::EffectPicture, "ball")), ball);

  EXPECT_FALSE(LoadEffectTexture("late"));
  WritePicture("bmp\\effect\\late.png", platform::Image({16, 16}));
  EXPECT_FALSE(LoadEffectTexture("Late"));
  ClearAllEffects();
  EXPECT_TRUE(LoadEffectTexture("late"));
  EXPECT_EQ(ball->RefCount(), 1);
}

TEST_F(EffectResources, TheFormatSuitsTheBackBuffer) {
  const platform::Image picture({4, 4});
  WritePicture("bmp\\effect\\alpha.png", picture);
  folder.write("opaque.png", *encode_image(picture, platform::ImageFileFormat::Png, platform::ImageChannels::Rgb));
  EXPECT_EQ(GetImageFormatForDevice("bmp\\effect\\alpha.png"), Format::A8R8G8B8);
  EXPECT_EQ(GetImageFormatForDevice("missing.png"), Format::Unknown);

  D3DApp->Reset(PresentParameters{.back_buffer_size = {100, 100}, .back_buffer_format = Format::R5G6B5});
  EXPECT_EQ(GetImageFormatForDevice("opaque.png"), Format::R5G6B5);
  CharReduce = 2;
  const Ref<D3DTexture> formatted = LoadEffectTextureFormatted("alpha");
  EXPECT_EQ(formatted->Format(), Format::A4R4G4B4);
  EXPECT_EQ(formatted->TextureSize().width, 1);
}

TEST_F(EffectResources, MeshesComeFromEitherFolderAndAreSharedByKey) {
  folder.write("mesh\\enemy\\dart.x", "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n");
  const Ref<D3DObject> first = LoadEffectMesh("dart", "arrow");
  ASSERT_TRUE(first);
  EXPECT_EQ(LoadEffectMesh("dart", "arrow"), first);
  EXPECT_NE(LoadEffectMesh("dart"), first);
  EXPECT_FALSE(LoadEffectMesh("missing", "other"));
}

}  // namespace

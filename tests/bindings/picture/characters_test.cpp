/*
 * Places standing characters and message window faces from Lua and checks the drawn pixels and the
 * layer names. _stand takes a picture, a place and a time. Depending on who is already there, it
 * fades a character in, walks it over, cross-fades to another expression through a layer called
 * "FADE", or removes it. Each picture has one plain colour, so a single pixel tells which one is
 * visible and how far a fade has got.
 */
#include "base/settings/options.h"
#include "bindings/picture/picture_test.h"
#include "device/graphics/resources/image_file_cache.h"
#include "platform/gfx/scoped.h"
#include "scenario/message/fade.h"
#include "scenario/message/message_window.h"
#include "scenario/message/slot.h"
#include "scenario/picture/face.h"

#include <memory>
#include <vector>

using math::Rect;
using platform::Image;

namespace {

/// The screen scale is 1.25, so a picture at the scale 0.8 has its own size.
struct Characters : PictureTest {
  Characters() : PictureTest({1280, 720}) {
    WritePicture("bmp\\stand\\s_ann01.png", Image({100, 200}, red));
    WritePicture("bmp\\stand\\s_ann02.png", Image({100, 200}, blue));
    WritePicture("bmp\\stand\\s_annie01l.png", Image({100, 200}, green));
    WritePicture("bmp\\stand\\s_annie01r.png", Image({100, 200}, argb::white));
  }

  // The window slots are not part of the fixture, so a face left in one would carry over to the
  // next test.
  ~Characters() override { ResetWindowSlots(); }

  // Several long updates instead of one, because a command that waits for another may need an
  // update of its own.
  static void Settle() {
    for (int i = 0; i < 4; ++i) UpdateVisuals(9);
  }
};

TEST_F(Characters, FadeInWalkAtTheirSizeAndFadeOut) {
  Lua("_stand('s_ann01', 4, 2, 0)");
  UpdateVisuals(0);
  UpdateVisuals(1);
  // After one of two seconds the red is half transparent over black, which gives 0x7F.
  EXPECT_TRUE(PixelIs(Draw(), {320, 324}, 0xFF7F0000));
  Settle();
  const CLayer* layer = FindLayer("s_ann01");
  // Place 4 is centred at a quarter of 1280, so 100 pixels around 320 reach from 270 to 370.
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{270, 224, 370, 424}));

  // The first call repeats the current place. The second sends the character from 320 to place 5
  // at 960, so after one of two seconds it is at 640, between 590 and 690.
  Lua("_stand('s_ann01', 4, 2, 0) _stand('s_ann01', 5, 2, 0)");
  UpdateVisuals(0);
  UpdateVisuals(1);
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{590, 224, 690, 424}));
  Settle();
  EXPECT_EQ(DrawnBounds(Draw()), (Rect{910, 224, 1010, 424}));
  // Walking must keep the layer and not make a new one. This compares the address noted before the
  // walk.
  EXPECT_EQ(FindLayer("s_ann01"), layer);

  // An empty name clears the given place, but the layer stays until its fade is over.
  Lua("_stand('', 5, 2, 0)");
  EXPECT_EQ(Names(), "s_ann01");
  Settle();
  EXPECT_EQ(Names(), "");
}

TEST_F(Characters, AnotherExpressionCrossFadesInPlace) {
  Lua("_stand('s_ann01', 4, 0, 0) _stand('s_ann02', 1, 2, 0)");
  // The old look lies in front as "FADE" and vanishes over the new expression, which is there from
  // the start and takes over the place of the old one.
  EXPECT_EQ(Names(), "s_ann02 FADE");
  UpdateVisuals(0);
  UpdateVisuals(1);
  // Half of the old red over the new blue: 0x80 red and 0x7F blue.
  EXPECT_TRUE(PixelIs(Draw(), {320, 324}, 0xFF80007F));
  UpdateVisuals(1);
  EXPECT_EQ(Names(), "s_ann02");
}

TEST_F(Characters, ACrossFadeLooksTheSameInTheTextureOfTheLastOne) {
  // Both arrays are indexed by held. In the round with false the first texture is let go and may
  // be used again, and in the round with true it is kept and the second cross-fade needs another.
  bool reused[2] = {};
  std::vector<Image> frames[2];
  for (const bool held : {false, true}) {
    Lua("_clear('') fill('', 255, 0, 0) _stand('s_ann01', 4, 0, 0) _stand('s_ann02', 1, 2, 0)");
    Ref<D3DTexture> first = FindLayer("FADE")->Texture();
    // Its pixels outlive it only when they are used again, whereas a new texture may be given the freed address.
    const std::weak_ptr<gfx::Texture> first_pixels = first->Texture();
    // Something else that still shows the last cross-fade's picture keeps it.
    if (!held) first = nullptr;
    Settle();
    // The blue expression on green, where the first cross-fade's picture is all red.
    Lua("fill('', 0, 255, 0) _stand('s_ann01', 1, 2, 0)");
    // An expired pointer locks to null, which differs from the current texture, so a freed texture
    // counts as not reused.
    reused[held] = first_pixels.lock() == FindLayer("FADE")->Texture()->Texture();
    for (const double step : {0.0, 1.0}) {
      UpdateVisuals(step);
      frames[held].push_back(Draw());
    }
  }
  EXPECT_TRUE(reused[false]);
  EXPECT_FALSE(reused[true]);
  for (size_t i = 0; i < frames[0].size(); ++i) EXPECT_TRUE(SamePicture(frames[0][i], frames[1][i])) << i;
  // At step 0 the fade must show the scene just before the change, blue on green. Any red would be
  // left from the first cross-fade in a reused texture.
  EXPECT_TRUE(PixelIs(frames[0][0], {320, 324}, blue));
  EXPECT_TRUE(PixelIs(frames[0][0], {10, 10}, green));
}

TEST_F(Characters, AnotherExpressionLooksTheSameWhetherItComesThroughTheCacheOrNot) {
  Image speckled({100, 200});
  // The multiplication scatters the counter, so neighbouring pixels differ and a shift by one
  // pixel would show. The product is shifted by 8, which leaves the top byte for the opaque alpha.
  for (uint32_t i = 0; uint32_t & pixel : speckled.pixels()) pixel = 0xFF000000 | (++i * 2654435761u >> 8);
  WritePicture("bmp\\stand\\s_ann03.png", speckled);
  std::vector<Image> frames[2];
  for (const int32_t cached : {0, 1}) {
    // Holds the setting for one round of the loop and then puts the old value back.
    const gfx::Scoped cache(AdvCacheStand, cached);
    Lua("_clear('') _stand('s_ann01', 4, 0, 0) _stand('s_ann03', 1, 2, 0)");
    for (const double step : {0.0, 1.0, 1.0}) {
      UpdateVisuals(step);
      frames[cached].push_back(Draw());
    }
  }
  // Both pictures, one read ahead.
  const gfx::Scoped cache(ImageFileCacheEnabled, true);
  // Both pictures are 100 by 200, so twice the size of one is the size of the two together.
  EXPECT_EQ(ImageCacheUsed(), 2 * GetImageFileData("G:\\bmp\\stand\\s_ann03.png")->size());
  ClearFileCache();
  for (size_t i = 0; i < frames[0].size(); ++i) EXPECT_TRUE(SamePicture(frames[1][i], frames[0][i])) << i;
  EXPECT_EQ(DrawnBounds(frames[1].back()), (Rect{270, 224, 370, 424}));
}

TEST_F(Characters, ReplaceOnlyThemselvesOrWhoeverHasTheirPlace) {
  // Each case starts with s_ann01 in place 4. s_annie01 counts as somebody else despite the
  // similar name. A missing picture still empties the place it was meant for. Places 11 and -1
  // change nothing, while an empty name clears everyone at place 1 and no one at place 0.
  const std::pair<const char*, const char*> cases[] = {
      {"_stand('s_annie01', 1, 0, 0)", "BG s_ann01 s_annie01"},
      {"_stand('s_annie01', 4, 0, 0)", "BG s_annie01"},
      {"_stand('s_ann02', 7, 0, 0)", "BG s_ann02 s_ann01"},
      {"_stand('s_missing', 4, 0, 0)", "BG"},
      {"_stand('s_ann02', 11, 0, 0) _stand('s_ann02', -1, 0, 0)", "BG s_ann01"},
      {"_stand('s_annie01', 5, 0, 0) _stand('', 1, 0, 0)", "BG"},
      {"_stand('', 0, 0, 0)", "BG s_ann01"},
  };
  for (const auto& [calls, names] : cases) {
    Lua(std::string("_clear('') fill('', 0, 0, 0) _stand('s_ann01', 4, 0, 0) ") + calls);
    UpdateVisuals(0);
    EXPECT_EQ(Names(), names) << calls;
  }
}

TEST_F(Characters, FaceTheMiddleWhenTheyHaveTwoPictures) {
  // With effects off the nine seconds are skipped, and the pictures can be checked without an
  // update.
  AdvEffectEnable = 0;
  // No file has this exact name. At place 4, left of the middle, the picture ending in "l" is
  // used, and at place 3, in the middle, the one ending in "r".
  Lua("_stand('s_annie01', 4, 9, 0)");
  EXPECT_TRUE(PixelIs(Draw(), {320, 324}, green));
  Lua("_clear('') _stand('s_annie01', 3, 9, 0)");
  EXPECT_TRUE(PixelIs(Draw(), {640, 324}, argb::white));
}

TEST_F(Characters, AFaceSlidesWithItsWindow) {
  WritePicture("bmp\\face\\ann.png", Image({80, 80}, red));
  WindowSlot& slot = CurrentSlot();
  slot.state = SlotState::Shown;
  slot.points.anchor.y = 700;
  const struct {
    bool on_right;
    float fade_left;
    float left;
    int alpha;
  } cases[] = {{false, 0, 0, 255}, {false, 0.1f, -50, 128}, {true, 0, 1180, 255}, {true, 0.1f, 1230, 128}};
  // With 0.1 of the window's fade left, the face is half transparent and half its width outside.
  // It is 80 * 1.25 = 100 pixels wide, so its left edge is at -50 or, on the right, at 1180 + 50 =
  // 1230.
  for (const auto& c : cases) {
    SystemFlags.face_on_right = c.on_right;
    WindowFadeTime = c.fade_left;
    ShowFace("ann");
    slot.face->Update(0);
    slot.face->Transform(D3DPlane::Extent::Changes);
    EXPECT_NEAR(slot.face->Bounds().left, c.left, 1);
    EXPECT_NEAR(slot.face->Bounds().bottom, 700, 1);
    EXPECT_EQ(argb::alpha(slot.face->colour), c.alpha);
  }
  // A missing picture takes the face off the slot, but the message entry keeps the last one that
  // was found.
  ShowFace("missing");
  EXPECT_FALSE(slot.face);
  EXPECT_EQ(GetMessageWindow().CurrentEntry().face, "ann");
}

}  // namespace

/*
 * Follows how a sprite gets its picture: the view angle and the direction scheme give a number and
 * a mirror flag, the number completes the animation's name, and the sprite plays that animation.
 * The first tests call these steps as plain functions, while the SpriteObject tests run them
 * through Update on a loaded sprite. The camera's yaw in the global SceneFieldEnv takes part in
 * the choice, so the fixture resets it before and after each test.
 */
#include "field/object/sprite_object.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "device/support/graphics_test.h"
#include "field/object/scene_field.h"
#include "formats/sprite_writer.h"

namespace {

using namespace tessar;

constexpr float degree = std::numbers::pi_v<float> / 180;

TEST(SpriteVariants, TheDirectionSchemeChoosesPictureAndMirror) {
  const struct {
    int32_t mode;
    float degrees;
    int number;
    bool mirrored;
  } cases[] = {{8, 180, 0, false}, {8, 0, 4, false},    {8, 90, 2, true},   {8, 270, 2, false},  {8, 45, 3, true},
               {-8, 0, 4, false},  {-8, 180, 0, false}, {-8, 90, 6, false}, {4, 100, 1, true},   {4, 300, 3, false},
               {-4, 45, 5, false}, {-4, 200, 1, false}, {2, 10, 1, true},   {-2, 190, 7, false}, {1, 10, 1, false},
               {-1, 10, 0, false}, {3, 10, 0, false}};
  for (const auto& c : cases) {
    // A positive scheme shares side pictures by mirroring: with 8, picture 2 serves 270 degrees as
    // it is and 90 degrees mirrored. With -8 the view at 90 has picture 6 to itself. A scheme that
    // is not known, such as 3, falls back to picture 0.
    const ViewVariant variant = ChooseVariant(c.mode, c.degrees);
    EXPECT_EQ(variant.number, c.number) << c.mode << " at " << c.degrees;
    EXPECT_EQ(variant.mirrored, c.mirrored) << c.mode << " at " << c.degrees;
  }
}

TEST(SpriteVariants, TheViewAngleKeepsItsSideNearABoundary) {
  const struct {
    int previous, target, result;
  } cases[] = {{21, 19, 1},     {359, 19, 359},  {340, 345, 359}, {100, 100, 91},  {190, 170, 181},
               {170, 190, 179}, {50, 30, 46},    {30, 60, 44},    {200, 230, 224}, {300, 230, 226},
               {140, 300, 314}, {320, 300, 316}, {30, 22, 22}};
  for (const auto& c : cases) {
    // Near a multiple of 45 degrees the angle stays one degree on the side it came from: 50 to 30
    // gives 46, and 30 to 60 gives 44. This keeps the picture from flickering when the view sways
    // over a boundary. Away from one, as from 30 to 22, the target comes back unchanged.
    const float snapped = SnapViewAngle(c.previous * degree, c.target * degree);
    EXPECT_NEAR(snapped / degree, c.result, 1e-3) << c.previous << " to " << c.target;
  }
}

TEST(SpriteVariants, OnlyATrailingNumberIsFilledIn) {
  EXPECT_EQ(FormatVariantName("RUN_%d", 3), "RUN_3");
  EXPECT_EQ(FormatVariantName("X%s", 3), "X%s");
  // Passing a number to a printf-style %s or %n would make it be used as a pointer, so such names
  // have to come back untouched.
  EXPECT_EQ(FormatVariantName("X%n", 3), "X%n");
  EXPECT_EQ(FormatVariantName("STAND", 3), "STAND");
}

TEST(SpriteVariants, AnglesComeIntoOneTurnAtOnce) {
  EXPECT_NEAR(NormalizeAngle(-90 * degree) / degree, 270, 1e-3);
  EXPECT_NEAR(NormalizeAngle(7290 * degree) / degree, 90, 1e-2);
  for (const float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(NormalizeAngle(odd), 0);
  }
  const float far = NormalizeAngle(1e30f);
  // Neighbouring floats of this size lie much further apart than a turn, so only the range can be
  // asked for and not a certain angle.
  EXPECT_TRUE(far >= 0 && far < 2 * std::numbers::pi_v<float>);
}

/// A sprite "walker" whose every animation shows one picture for a second.
class SpriteObject : public testing::Test {
 protected:
  SpriteObject() : graphics({64, 64}) {
    folder.write("sprite\\walker.png", PngFile(platform::Image({8, 8}, 0xFF00FF00)));
    SpriteFile file{.textures = {{"walker.png"}}, .point_lists = {{}}, .cells = {{.source = {0, 0, 8, 8}}}};
    for (const char* name : {"RUN_1", "RUN_3", "STAND", "HOP_1"}) file.animations.push_back({name, "s1000 p0,0"});
    folder.write("sprite\\walker.spr", formats::write_sprite(file));
    SceneFieldEnv = SFieldEnv();
    EXPECT_TRUE(object->Load("walker")) << folder.log();
    object->dirMode = 4;
  }
  ~SpriteObject() override { SceneFieldEnv = SFieldEnv(); }

  GameFolder folder;
  HeadlessGraphics graphics;
  std::shared_ptr<CSpriteObj> object = std::make_shared<CSpriteObj>();
};

TEST_F(SpriteObject, AnotherPictureOfTheAnimationGoesOnWhereTheLastOneWas) {
  object->SetAnime("RUN_%d", true, 0);
  object->Update(0.25);
  EXPECT_EQ(object->animeName, "RUN_3");
  SceneFieldEnv.camera.yaw = -150 * degree;
  object->Update(0.25);
  EXPECT_EQ(object->animeName, "RUN_1");
  // The change from RUN_3 to RUN_1 keeps the time: 0.25 + 0.25 = 0.5. A different pattern, as
  // below, begins at its own start time instead.
  EXPECT_NEAR(object->sprite->elapsed, 0.5, 1e-9);
  object->SetAnime("HOP_%d", true, 0.125);
  EXPECT_EQ(object->animeName, "HOP_1");
  EXPECT_NEAR(object->sprite->elapsed, 0.125, 1e-9);
}

TEST_F(SpriteObject, TheSamePatternGoesOnUnlessTheAnimationWasReset) {
  object->SetAnime("STAND", true, 0);
  object->Update(0.5);
  object->SetAnime("STAND", true, 0);
  // Setting the same pattern again ignores the start time of 0, so a caller may repeat it in every
  // frame. ResetAnime is what makes the next call start over.
  EXPECT_NEAR(object->sprite->elapsed, 0.5, 1e-9);
  object->ResetAnime();
  object->SetAnime("STAND", true, 0);
  EXPECT_NEAR(object->sprite->elapsed, 0, 1e-9);
}

TEST_F(SpriteObject, ItAdvancesOnceAFrameAndShowsTheObjectsPlaceAndColour) {
  object->SetAnime("STAND", true, 0);
  object->SetPos(1, 2, 3);
  object->SetOffset(1, 0, 0);
  object->lift = 4;
  object->SetColor(1, 0.5f, 0, 0.5f);
  object->Update(0.25);
  ISprite::UpdateAll(1);
  // The update of all sprites does not add its second, because the object has already advanced its
  // sprite by 0.25.
  EXPECT_NEAR(object->sprite->elapsed, 0.25, 1e-9);
  // Position, offset and lift add up: x is 1 + 1 and y is 2 + 4.
  EXPECT_EQ(object->sprite->position, (math::Vector3{2, 6, 3}));
  EXPECT_EQ(object->sprite->colour, 0x80FF8000u);
}

}  // namespace

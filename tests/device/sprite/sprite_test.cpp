/*
 * Draws and plays sprites made from small files and checks pixels, frames, callbacks and sounds.
 * `Make` writes a file and loads it; `Playing` and `Showing` build on it for animation and for
 * drawing. `OnScreen` draws flat in pixels and `InScene` through a camera, and both return the
 * captured picture. The sprites are also in a shared list, through which `UpdateAll` and `DrawAll`
 * reach them. `SpriteNormal` is tested by itself with lights alone.
 */
#include "device/sprite/sprite.h"

#include <gmock/gmock.h>

#include <numbers>

#include "device/graphics/camera.h"
#include "device/graphics/state/drawing_states.h"
#include "device/sound/cache/playback.h"
#include "device/sound/direct_sound.h"
#include "device/sprite/sprite_normal.h"
#include "device/support/graphics_test.h"
#include "formats/sprite_writer.h"
#include "platform/audio/wave_file.h"
#include "platform/support/near.h"

namespace {

using namespace sprite_flag;
using math::Rect;
using math::Vector3;
using platform::Image;
using testing::ElementsAre;

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00;
constexpr float quarter_turn = std::numbers::pi_v<float> / 2;

/// The texture is red on the left and green on the right.
constexpr Rect both_colours{0, 0, 32, 16}, red_half{0, 0, 16, 16}, green_half{16, 0, 32, 16};

struct Sprites : GraphicsTest {
  Sprites() : GraphicsTest({128, 128}) {
    Image picture({32, 16}, red);
    picture.fill(green_half, green);
    WritePicture("sprite\\t.png", picture);
  }

  std::unique_ptr<ISprite> Make(SpriteFile file) {
    if (file.textures.empty()) file.textures = {{"t.png"}};
    // The count starts anew with each test, so the first file of a test is always "s1".
    const std::string name = "s" + std::to_string(++files);
    folder.write("sprite\\" + name + ".spr", formats::write_sprite(file));
    return ISprite::Create(name);
  }

  std::unique_ptr<ISprite> Playing(std::string text, uint32_t flags = playing, bool float_moves = false) {
    auto sprite = Make({.float_moves = float_moves, .animations = {{"A", text}, {"B", "s10p7,8"}}});
    // The first frame takes effect here, before any update, together with its share of a move.
    sprite->SetAnimation("a", flags);
    return sprite;
  }

  /// Frame 0 of the cells, in the middle of the screen.
  std::unique_ptr<ISprite> Showing(std::vector<SpriteCell> cells, uint32_t blend_mode = 0) {
    auto sprite = Make({.textures = {{"t.png", blend_mode}}, .cells = std::move(cells)});
    sprite->position = {64, 64};
    return sprite;
  }

  static Image OnScreen(ISprite& sprite, uint32_t background = argb::black) {
    // The state has to live until the picture is captured, as it applies for the length of this
    // scope.
    const velmo::graphic::flat_state_t flat;
    ClearScreen(background);
    sprite.Draw();
    return CaptureScreen();
  }

  /// At the origin, one unit is 16 pixels for a camera that is 4 units away.
  static Image InScene(ISprite& sprite, Vector3 eye, uint32_t pass = 0) {
    const velmo::graphic::scene_state_t scene;
    D3D_SetViewMatrix(eye, {}, {0, 1, 0});
    // With a view of 90 degrees, 4 units of distance show 4 units above and below the centre,
    // which is 128 pixels for 8 units. At 16 pixels per unit a texel then covers one pixel.
    D3D_SetProjectionMatrix(quarter_turn, 1, 1, 100);
    D3D_UpdateScreenTransform();
    ClearScreen();
    sprite.position = {};
    sprite.cameraOffset = 0;
    sprite.pixelsPerUnit = 16;
    EXPECT_EQ(sprite.DrawTransformed(pass), platform::Result::Ok);
    return CaptureScreen();
  }

  int files = 0;
};

TEST_F(Sprites, ShareTheDataOfAFile) {
  const auto first = Make({.point_lists = {{}, {{3, 4}}}, .animations = {{"Walk", "s250p1,0"}, {"WALK", "p0"}}});
  const auto second = ISprite::Create("S1");
  EXPECT_EQ(second->GetData(), first->GetData());
  // Both names match when case is ignored, and the first one wins.
  EXPECT_EQ(first->FindAnimation("wALK"), 0);
  EXPECT_FALSE(first->SetAnimation("run", playing));

  first->SetAnimation("walk", playing);
  const ISprite copy = *first;
  EXPECT_EQ(copy.GetAnimationName(), "Walk");
  // Two frames of 250 ms.
  EXPECT_EQ(copy.GetAnimationLength(), 0.5);
  // Point lists go by frame number, and the animation begins with frame 1, whose list is the
  // second.
  EXPECT_EQ(copy.GetReferencePoints().front(), (math::Point{3, 4}));
}

TEST_F(Sprites, FailToLoadWithoutTheirFileOrTexture) {
  EXPECT_FALSE(ISprite::Create("missing"));
  EXPECT_FALSE(Make({.textures = {{"missing.png"}}}));
  folder.write("sprite\\damaged.spr", "SPA2");
  EXPECT_FALSE(ISprite::Create("damaged"));
  EXPECT_THAT(folder.log(), testing::HasSubstr("damaged.spr"));
}

TEST_F(Sprites, StopOnTheLastFrameOrLoop) {
  for (const bool loop : {false, true}) {
    const auto sprite = Playing("s100 p1-3", loop ? playing | looping : playing);
    std::vector<double> left_over;
    sprite->onEnd = [&](ISprite&, double seconds) { return left_over.push_back(seconds), true; };

    std::vector<int> frames{sprite->currentFrame};
    // The steps end at 0.15, 0.25 and 0.35 seconds, while the three frames last 0.3. The end is
    // therefore reported once, with 0.05 seconds left over.
    for (const double step : {0.15, 0.1, 0.1}) {
      sprite->Update(step);
      frames.push_back(sprite->currentFrame);
    }
    EXPECT_THAT(frames, ElementsAre(1, 2, 3, loop ? 1 : 3));
    EXPECT_THAT(left_over, ElementsAre(testing::DoubleNear(0.05, 1e-9)));
    EXPECT_EQ((sprite->flags & playing) != 0, loop);
  }
}

TEST_F(Sprites, MoveAsTheirFramesPass) {
  const auto walker = Playing("p1-4 m40,-9 p5", playing | mirror_x);
  // The move is shared among the four frames before it: 40 / 4 is 10, turned round by `mirror_x`,
  // and -9 / 4 is cut to -2. Frame 5 goes on with the same step, so five frames make -50 and -10.
  EXPECT_EQ(walker->position, (Vector3{-10, -2}));
  walker->Update(1);
  EXPECT_EQ(walker->position, (Vector3{-50, -10}));

  const auto flier = Playing("p1,2m1,0,-3", playing | mirror_x, true);
  // Float moves keep their fractions, and `mirror_x` does not turn them round.
  EXPECT_EQ(flier->worldOffset, (Vector3{0.5f, 0, -1.5f}));

  // A move with no frames before it has nothing to be shared among and must do nothing.
  const auto without_frames = Playing("m5,5,5 p1", playing, true);
  without_frames->Update(1);
  EXPECT_EQ(without_frames->worldOffset, Vector3{});
}

TEST_F(Sprites, ALongStepPlaysLabelsButNotSounds) {
  DirectSound::Create();
  folder.write("sound\\step.wav", audio::make_wave_file(audio::PcmFormat::of(1, 8000), platform::Bytes(4000)));
  velmo::sound::set_gains(9000, 0);
  const auto sprite = Playing("s100p1,(step)a2,b3 p4,(step)c5");
  const auto& sounds = sprite->GetData()->sounds;
  std::vector<int> labels;
  sprite->onLabel = [&](ISprite&, int label) { return labels.push_back(label), true; };

  // Frame 5 begins at 0.4 seconds, so the step ends inside it. The labels on the way are reported
  // in order, but the sound of frame 2 is skipped and only that of the frame reached is played.
  sprite->Update(0.45);
  EXPECT_THAT(labels, ElementsAre(0, 1, 2));
  EXPECT_EQ(sprite->currentFrame, 5);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_FALSE(sounds[0]->IsPlaying());
  EXPECT_TRUE(sounds[1]->IsPlaying());
  // An effect gain of 9000 is 1000 hundredths of a decibel below full.
  EXPECT_EQ(sounds[1]->GetVolume(), -1000);
  DirectSound::Destroy();
}

TEST_F(Sprites, ALoopWithoutLengthEndsOncePerUpdate) {
  // These are an empty text, a mistake, frames of no duration and a duration without frames. None
  // of them uses up time, so looping until the step is spent would never finish.
  for (const char* text : {"", "x", "s0p1,2", "s5"}) {
    const auto sprite = Playing(text, playing | looping);
    int ends = 0;
    // The false at the hundredth call is a stop for a loop that would not leave the update by
    // itself.
    sprite->onEnd = [&](ISprite&, double) { return ++ends < 100; };
    sprite->Update(0.1);
    sprite->Update(0.1);
    EXPECT_EQ(ends, 2) << text;
  }
}

TEST_F(Sprites, CallbacksMayReplaceAnimationsAndDeleteSprites) {
  const auto chained = Playing("p1");
  auto victim = Playing("p1");
  chained->onEnd = [&](ISprite& self, double) {
    // The callback clears the function it is running from and then still uses its captures, so the
    // sprite has to keep that function alive during the call.
    self.onEnd = nullptr;
    victim.reset();
    return self.SetAnimation("B", playing | looping);
  };
  // Nothing owns this sprite any more: the false from its label makes the update delete it.
  Playing("p1a2").release()->onLabel = [](ISprite&, int) { return false; };
  const auto paused = Playing("p1,2");
  paused->paused = true;

  ISprite::UpdateAll(0.035);
  // Frame 1 ends after 20 ms. Of the remaining 15 ms, frame 7 of "B" takes 10 and frame 8 has the
  // rest.
  EXPECT_EQ(chained->currentFrame, 8);
  EXPECT_EQ(paused->currentFrame, 1);
  int alive = 0;
  SpriteList::ForEach([&](ISprite&) { ++alive; });
  // `chained` and `paused` are left.
  EXPECT_EQ(alive, 2);
}

TEST_F(Sprites, MirrorAboutTheirOrigin) {
  const auto sprite = Showing({{.source = both_colours, .offset = {10, 0}}, {.frame = 1, .source = both_colours}});
  sprite->flags = mirror_x | mirror_y;
  const Image picture = OnScreen(*sprite);
  // Unmirrored, the cell would cover 74 to 106 across and 64 to 80 down; turned about (64, 64)
  // this becomes 22 to 54 and 48 to 64. The cell of frame 1 must not widen the bounds.
  EXPECT_EQ(sprite->bounds, (Rect{22, 48, 54, 64}));
  EXPECT_EQ(DrawnBounds(picture), sprite->bounds);
  EXPECT_TRUE(RegionIs(picture, {22, 48, 38, 64}, green));
  EXPECT_TRUE(RegionIs(picture, {38, 48, 54, 64}, red));
}

TEST_F(Sprites, TurnAboutTheirPivotAndCellsAboutTheirCentres) {
  const auto sprite = Showing({{.source = both_colours, .offset = {-16, -16}}});
  sprite->rotation = quarter_turn;
  // The cell spans 48 to 64 in height, and the pivot is at first in the middle of that, 8 pixels
  // above the position. With `rotationPivotY` at 0 the sprite turns about the position itself.
  EXPECT_TRUE(RegionIs(OnScreen(*sprite), {56, 40, 72, 56}, red));
  sprite->rotationPivotY = 0;
  EXPECT_TRUE(RegionIs(OnScreen(*sprite), {64, 48, 80, 64}, red));

  EXPECT_TRUE(RegionIs(OnScreen(*Showing({{.source = both_colours, .rotation = {0, 0, quarter_turn}}})),
                       {72, 56, 88, 72}, green));
  // A turn of 60 degrees about the vertical axis halves the width of 32 around the centre at 80,
  // and the height stays the same since there is no perspective on the screen.
  const auto swung = Showing({{.source = both_colours, .rotation = {0, std::numbers::pi_v<float> / 3, 0}}});
  EXPECT_EQ(DrawnBounds(OnScreen(*swung)), (Rect{72, 64, 88, 80}));
}

TEST_F(Sprites, KeepTheirCellsOnAReducedTexture) {
  // The divisor must be set before the sprite loads its texture. Cells are still given in pixels
  // of the full picture.
  const gfx::Scoped divisor(TextureSizeDivisor, 2);
  const auto sprite = Showing({{.source = green_half}});
  ASSERT_EQ(sprite->GetData()->textures[0]->TextureSize(), (math::Size{16, 8}));
  EXPECT_TRUE(RegionIs(OnScreen(*sprite), {64, 64, 80, 80}, green));
}

TEST_F(Sprites, BlendByTheirTextureUnlessOverridden) {
  const struct {
    // A sprite mode of 0 leaves the texture's mode in force, and so does 5, as its two rows give
    // different colours. Modes 1 and 2 replace it. Additive red over 0x404040 is 0xFF4040, as red
    // stops at 0xFF.
    uint32_t texture_mode, sprite_mode, colour;
  } cases[] = {{0, 5, red},        {2, 0, 0xFFFF4040}, {3, 0, 0xFF004040},
               {4, 5, 0xFF303030}, {4, 1, red},        {0, 2, 0xFFFF4040}};
  for (const auto& c : cases) {
    const auto sprite = Showing({{.source = red_half}}, c.texture_mode);
    sprite->blendMode = c.sprite_mode;
    EXPECT_TRUE(PixelIs(OnScreen(*sprite, 0xFF404040), {70, 70}, c.colour)) << c.texture_mode << c.sprite_mode;
  }
}

TEST_F(Sprites, DrawAllTakesThoseNotDrawnYet) {
  const auto sprite = Showing({{.source = red_half}});
  const auto drawn_by_all = [] {
    ClearScreen();
    ISprite::DrawAll();
    return !DrawnBounds(CaptureScreen()).empty();
  };
  EXPECT_FALSE(drawn_by_all());
  sprite->flags = auto_draw;
  EXPECT_TRUE(drawn_by_all());
  EXPECT_FALSE(drawn_by_all());
  // An update, even of no time, makes the sprites due for drawing again.
  ISprite::UpdateAll(0);
  EXPECT_TRUE(drawn_by_all());
}

TEST_F(Sprites, InTheSceneHaveASizeInUnitsAndAPass) {
  const auto sprite =
      Showing({{.source = both_colours, .offset = {-16, -16}, .scale = {1, 2, 1}}}, sprite_blend::additive);
  for (const uint32_t flags : {0u, upright}) {
    sprite->flags = flags;
    // The scale doubles the height of 16. The additive cell appears in passes 2 and 5 but not in
    // pass 0.
    EXPECT_EQ(DrawnBounds(InScene(*sprite, {0, 0, -4}, 2)).size(), (math::Size{32, 32}));
    EXPECT_TRUE(PixelIs(InScene(*sprite, {8, 0, 0}, 5), {58, 60}, red));
    // At 8 units everything is half as large. The view is from the side, so an unchanged shape
    // shows that the sprite turns to the camera.
    EXPECT_EQ(DrawnBounds(InScene(*sprite, {8, 0, 0}, 5)).size(), (math::Size{16, 16}));
    EXPECT_EQ(DrawnBounds(InScene(*sprite, {0, 0, -4}, 0)), Rect{});
  }

  // Seen from above, only the upright one is foreshortened.
  EXPECT_LT(DrawnBounds(InScene(*sprite, {0, 3.2f, -2.4f}, 2)).height(), 26);
  sprite->flags = 0;
  // The eye is again 4 units away, so a sprite that faces it keeps all 32 pixels. An upright one
  // is seen at a slant, with a cosine of 2.4 / 4.
  EXPECT_EQ(DrawnBounds(InScene(*sprite, {0, 3.2f, -2.4f}, 2)).height(), 32);
}

TEST_F(Sprites, LaterCellsLieInFrontFromEverySide) {
  const auto sprite = Showing({{.source = red_half}, {.source = green_half}});
  // With `Less`, a second cell at equal depth would fail the test and leave red, so the later cell
  // must really lie nearer to the eye.
  D3D_State().depth.compare = gfx::Compare::Less;
  for (const Vector3 eye : {Vector3{0, 0, -4}, Vector3{0, 0, 4}, Vector3{4, 0, 0}}) {
    const Image picture = InScene(*sprite, eye);
    EXPECT_EQ(DrawnBounds(picture).size(), (math::Size{16, 16}));
    EXPECT_TRUE(RegionIs(picture, {65, 65, 79, 79}, green));
  }
  // The second cell is now nearer than the near plane, and stays with its anchor; an anchor that is nearer leaves
  // the frame out.
  EXPECT_TRUE(PixelIs(InScene(*sprite, {0, 0, -2}), {70, 70}, green));
  EXPECT_EQ(DrawnBounds(InScene(*sprite, {0, 0, -0.5f})), Rect{});
}

TEST_F(Sprites, TakeTheLightOfTheScene) {
  const auto sprite = Showing({{.source = red_half}});
  sprite->flags = lit;
  sprite->lightIntensity = 0.5f;
  D3D_State().lights[1].enabled = true;
  const Image picture = InScene(*sprite, {0, 0, -4});
  EXPECT_TRUE(RegionIs(picture, {65, 65, 79, 79}, 0xFF800000));
  // Drawing with light has to put the material back afterwards.
  EXPECT_EQ(D3D_State().material, gfx::Material{});
}

TEST(SpriteNormal, LeansTowardsTheBrightestLights) {
  const Vector3 eye{0, 0, -5};
  gfx::Lights lights;
  lights[0] = {
      true,
      {.type = gfx::LightType::Point, .diffuse = {1, 1, 1}, .position = {0, 9, 0}, .range = 8, .attenuation0 = 2}};
  // The light is 9 units away and reaches 8, so the normal simply points to the eye.
  EXPECT_TRUE(Near(SpriteNormal({}, eye, lights), Vector3{0, 0, -1}));

  lights[0].light.range = 10;
  EXPECT_TRUE(Near(SpriteNormal({}, eye, lights), normalize(Vector3{0, 1, -1})));

  lights[3] = {true, {.type = gfx::LightType::Directional, .diffuse = {1, 1, 1}, .direction = {2, 0, 0}}};
  // A directional light pulls against its direction, whose length does not count. It is the
  // brighter one, since `attenuation0` halves the point light, and the shares of 0.75 and 0.25 add
  // up to 1.
  EXPECT_TRUE(Near(SpriteNormal({}, eye, lights), normalize(Vector3{-0.75f, 0.25f, -1})));
}

}  // namespace

// Everything that the device floor draws, in one picture.

#include <gtest/gtest.h>

#include <cmath>

#include "device/font/font.h"
#include "device/font/user_icon.h"
#include "device/graphics/camera.h"
#include "device/graphics/drawing.h"
#include "device/graphics/resources/plane.h"
#include "device/graphics/state/drawing_states.h"
#include "device/graphics/state/monochrome.h"
#include "device/sprite/sprite.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "formats/sprite_writer.h"
#include "platform/text/sjis.h"

namespace {

using math::Rect;
using platform::Image;

// The checks at the end compute with these values, so a changed colour also changes the expected
// grey, lit and fogged results.
constexpr uint32_t night = 0xFF182030, red = 0xFFE04040, green = 0xFF40C060, blue = 0xFF4080F0, gold = 0xFFF0C040;

/// Four colours, with red at the top left, inside a white border.
Image Flag() {
  Image flag({96, 96}, argb::white);
  flag.fill({4, 4, 48, 48}, red);
  flag.fill({48, 4, 92, 48}, green);
  flag.fill({4, 48, 48, 92}, blue);
  flag.fill({48, 48, 92, 92}, gold);
  return flag;
}

/// Squares side by side, each with a shape in its own colour. `inside` gets the way from the square's middle.
Image Shapes(int edge, std::initializer_list<uint32_t> colours, bool (*inside)(float x, float y)) {
  Image strip({edge * static_cast<int>(colours.size()), edge});
  for (int y = 0; y < edge; ++y) {
    for (int x = 0; x < strip.width(); ++x) {
      // The shape is tested at pixel centres, on a scale from -0.5 to 0.5 across each square: with
      // an edge of 20 the first pixel lies at 0.5 / 20 - 0.5 = -0.475. Pixels outside the shape
      // keep the value of a new Image.
      if (inside((x % edge + 0.5f) / edge - 0.5f, (y + 0.5f) / edge - 0.5f)) strip.at(x, y) = colours.begin()[x / edge];
    }
  }
  return strip;
}

class Gallery : public GraphicsTest {
 protected:
  // The fonts are members and exist before this body runs. The flag has to be loaded before
  // FillRenderTarget, which draws it.
  Gallery() : GraphicsTest({720, 400}) {
    WritePicture("flag.png", Flag());
    WritePicture("icons.png", Shapes(20, {red, blue, gold}, [](float x, float y) { return std::hypot(x, y) < 0.45f; }));
    LoadUserIconSheet("icons.png", 3, 1, 20);

    flag_ = D3D_LoadTexture("flag.png");
    MakePlane();
    MakeSprite();
    FillRenderTarget();
  }

  // Runs once before the device loss and once after it, so nothing in it may depend on what an
  // earlier call left behind. The triangle comes first, under its own scene state; the flat state
  // then covers the rest.
  Image Drawn() {
    ClearScreen(night);
    DrawTriangle();

    const velmo::graphic::flat_state_t flat;
    DrawTexts();
    flag_->Draw({16, 250, 112, 346});
    target_->Draw({272, 250, 368, 346});
    DrawGreyed();
    sprite_->Draw();
    plane_->Draw();
    return CaptureScreen();
  }

 private:
  static Ref<D3DFont> Font(FontFamily family, DefaultFontStyle style, uint32_t flags = 0) {
    SFontDesc desc = InitLogFont(family, style);
    desc.flags |= flags;
    return D3D_CreateFont(desc).font;
  }

  void MakePlane() {
    plane_ = D3D_LoadPlane("flag.png");
    plane_->position = {192, 298, 0};
    plane_->pivot = {48, 48};
    plane_->rotation = 0.5f;
    plane_->filter = gfx::Filter::Linear;
    // The fields above are written directly, so the flag has to tell the plane that its placement
    // is new.
    plane_->flags |= D3DPlane::placement_changed;
  }

  /// An arrow that the file shows pointing right, in its second frame after one whole loop.
  void MakeSprite() {
    WritePicture("sprite\\arrow.png",
                 Shapes(64, {blue, gold}, [](float x, float y) { return std::abs(y) < 0.25f - x / 2; }));
    folder.write("sprite\\arrow.spr", formats::write_sprite({.textures = {{"arrow.png"}},
                                                             .cells = {{.frame = 0, .source = {0, 0, 64, 64}},
                                                                       {.frame = 1, .source = {64, 0, 128, 64}}},
                                                             .animations = {{"blink", "s100p0,1"}}}));
    sprite_ = ISprite::Create("arrow");
    sprite_->position = {560, 266};
    sprite_->SetAnimation("blink", sprite_flag::playing | sprite_flag::looping | sprite_flag::mirror_x);
    // Time moves on only here and not in Drawn, so both pictures show the same frame of the
    // animation.
    ISprite::UpdateAll(0.35);
  }

  /// It is drawn only once, so a reset must bring its contents back.
  void FillRenderTarget() {
    target_ = D3D_CreateTexture({96, 96}, TextureUsage::RenderTarget, gfx::Format::Unknown, Pool::Default);
    const velmo::graphic::flat_state_t flat;
    D3D_SetRenderTarget(target_.get());
    D3D_ColorFillRect(Rect{0, 0, 96, 96}, blue);
    // The flag is drawn at half its size into the lower right quarter of the target.
    flag_->Draw({48, 48, 96, 96});
    gothic_->DrawText(6, 6, "描画先\nRT"_sjis);
    // Back to the screen, or the drawing that follows would land in the texture.
    D3D_SetRenderTarget(nullptr);
  }

  void DrawTexts() const {
    gothic_->DrawText(
        16, 12,
        "{00}勇者は[ffd040]伝説の剣[]を手に入れた！ {01}MP [80ff80]120[]/350\n表示ーテスト ｶﾀｶﾅ \\[ABC_xyz] [80ffffff]半透明の文字"_sjis);
    bold_->DrawText(16, 60, "{02}魔導書を装備しますか？ [ff8080]Yes[] / [80c0ff]No[] 0123456789"_sjis);

    constexpr math::Vector2 outline[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    constexpr int outlined_y = 88;
    const std::string title = "ポーションで体力を回復 Quick jumpy wizard, Lv.27"_sjis;
    // Drawing uses the pending colour up, so it is set on every call. It colours the four outline
    // copies, each one pixel off, and the title drawn over their middle then has the font's own
    // colour.
    meiryo_->pending_colour = 0xFF803010;
    meiryo_->Draw(16, outlined_y, outline, title);
    meiryo_->DrawText(16, outlined_y, title);

    small_->DrawText(16, 122, "小さな文字でも読みやすく、間隔は均等に。Attack 128, Defence 96 (+12%)"_sjis);
    mincho_->DrawText(16, 146, "春はあけぼの。やうやう白くなりゆく山ぎは Spring dawn"_sjis);
    arial_->DrawText(16, 180, "FPS=60.00\r\n1024x576(X8R8G8B8:60Hz) The quick brown fox");

    const std::string captions[] = {"1:1", "回転"_sjis, "描画先"_sjis, "灰色"_sjis, "左右反転"_sjis, "光と霧"_sjis};
    // The x positions and the captions go in step, so both lists need the same length and order.
    for (int i = 0; const int x : {16, 176, 272, 384, 496, 620}) small_->DrawText(x, 370, captions[i++]);
  }

  void DrawGreyed() const {
    velmo::graphic::monochrome_t grey(1);
    grey.apply();
    flag_->Draw({384, 250, 480, 346});
    // Without this the sprite and the plane, drawn next, would be grey too.
    grey.restore();
  }

  /// Its tip reaches back into fog of the background's colour.
  void DrawTriangle() const {
    const velmo::graphic::scene_state_t scene;
    gfx::State& state = D3D_State();
    // Limits the triangle to a square of 140 pixels and ends with this function, before the flat
    // drawing.
    const gfx::Scoped viewport(state.viewport, gfx::Viewport::over({570, 220, 710, 360}));
    D3D_SetViewMatrix({0, 0, -2}, {}, {0, 1, 0});
    D3D_SetProjectionMatrix(1, 1, 0.5f, 20);
    state.material = {.diffuse = {1, 1, 1, 1}};
    state.lights[0] = {true,
                       {.type = gfx::LightType::Directional, .diffuse = {0.75f, 0.75f, 0.75f}, .direction = {0, 0, 1}}};
    // The base is 2 in front of the camera, nearer than the fog's start. The tip is 6 away, where
    // (6 - 2.5) / (6.5 - 2.5) = 0.875 of the colour is fog.
    state.fog = {.enabled = true, .table_mode = gfx::FogMode::Linear, .color = night, .start = 2.5f, .end = 6.5f};

    constexpr math::Vector3 normal{0, 0, -1};
    const gfx::LitVertex corners[] = {
        {{-1, -0.9f, 0}, normal, 0, 1}, {{0, 3, 4}, normal, 0.5f, 0}, {{1, -0.9f, 0}, normal, 1, 1}};
    D3D_SetTexture(0, flag_.get());
    D3D_Device()->draw(gfx::Primitive::Triangles, corners);
  }

  // Declared before the fonts, so that it is built before them and destroyed after them.
  FontEngine font_engine_;
  Ref<D3DFont> gothic_ = Font(FontFamily::Gothic, {.height = 20});
  Ref<D3DFont> bold_ = Font(FontFamily::Gothic, {.height = 20, .bold = true});
  Ref<D3DFont> meiryo_ = Font(FontFamily::Meiryo, {.height = 22});
  Ref<D3DFont> small_ = Font(FontFamily::Meiryo, {.height = 14});
  Ref<D3DFont> mincho_ = Font(FontFamily::ProportionalMincho, {.height = 22}, font_flag::automatic);
  Ref<D3DFont> arial_ = Font(FontFamily::Arial, {.height = 13, .antialiased = false});
  Ref<D3DTexture> flag_;
  Ref<D3DTexture> target_;
  Ref<D3DPlane> plane_;
  std::unique_ptr<ISprite> sprite_;
};

TEST_F(Gallery, ShowsEverythingAndIsTheSameAfterADeviceLoss) {
  const Image picture = Drawn();
  SaveShot(picture, "gallery");

  EXPECT_TRUE(PixelIs(picture, {26, 22}, red)) << "icon";
  // The icon and three characters end at 16 + 4 * 20 = 96, and the four coloured characters fill
  // the next 80 pixels.
  EXPECT_TRUE(RegionHas(picture, {96, 12, 176, 32}, 0xFFFFD040)) << "coloured text";
  EXPECT_TRUE(SamePicture(picture.cropped({16, 250, 112, 346}), Flag())) << "1:1";
  // Turned back by 0.5 about the pivot, this point is near (38, 19) in the flag, which is red.
  // Without the rotation it would be (53, 18), which is green.
  EXPECT_TRUE(PixelIs(picture, {197, 268}, red)) << "rotated plane";
  // This is (83, 83) in the target and 35 into the half-size flag, so about (70, 70) in the full
  // one, which is gold.
  EXPECT_TRUE(PixelIs(picture, {355, 333}, gold)) << "render target";
  // The usual brightness weights, about 0.3, 0.59 and 0.11, turn the red of 224, 64, 64 into 112,
  // or 0x70.
  EXPECT_TRUE(PixelIs(picture, {400, 266}, 0xFF707070, 4)) << "greyed";
  // Six pixels below its top only the arrow's blunt end has colour. Mirrored, that end is on the
  // right, so the left point stays empty.
  EXPECT_TRUE(PixelIs(picture, {556, 272}, gold)) << "mirrored sprite";
  EXPECT_TRUE(PixelIs(picture, {500, 272}, night)) << "mirrored sprite";
  // The face looks straight at the light, so blue is scaled by 0.75 in each channel: 0x40, 0x80,
  // 0xF0 become 0x30, 0x60, 0xB4. No fog reaches this point.
  EXPECT_TRUE(PixelIs(picture, {610, 326}, 0xFF3060B4, 4)) << "lit";
  // Light alone would leave 224 * 0.75 = 168, above the limit of 112, so the fog has to take away
  // the rest.
  EXPECT_LT(argb::red(picture.at(637, 248)), argb::red(red) / 2) << "fogged";

  ASSERT_EQ(LoseAndResetDevice(), platform::Result::Ok);
  // Equality needs the textures, the glyphs and the target's contents all to be back after the
  // reset.
  EXPECT_TRUE(SamePicture(Drawn(), picture));
}

}  // namespace

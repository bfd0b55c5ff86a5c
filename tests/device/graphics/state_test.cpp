/*
 * Tests the guards and helpers that change the device's drawing state: blends, filters, samplers,
 * greying and colour conversion. Most checks draw one texel over a plain background and compare a
 * screen pixel with a worked value. Others compare whole snapshots of the state, as a guard must
 * put back exactly what it found. Guards nest, and C++ scope order undoes the innermost first.
 */
#include "base/settings/options.h"
#include "device/graphics/colours.h"
#include "device/graphics/drawing.h"
#include "device/graphics/state/blends.h"
#include "device/graphics/state/drawing_states.h"
#include "device/graphics/state/guards.h"
#include "device/graphics/state/monochrome.h"
#include "device/graphics/state/quality.h"
#include "device/support/graphics_test.h"

namespace velmo::graphic {
namespace {

using platform::Image;

struct DeviceState : GraphicsTest {
  DeviceState() : GraphicsTest({4, 4}) {}

  /// The colour that a texture of one colour leaves on a background.
  static Image Drawn(uint32_t texel, uint32_t background = argb::black) {
    ClearScreen(background);
    // Puts back the texture of stage 0 after the draw, so that callers can compare the whole
    // state.
    const scoped_texture_t texture(0, nullptr);
    TextureOf(Image({1, 1}, texel))->Draw({0, 0, 4, 4});
    return CaptureScreen();
  }
};

TEST_F(DeviceState, PresetsBlendAsTheirNamesSay) {
  const struct {
    int32_t index;
    // For the texel 0x80800040 over 0x808080, plain multiply gives red 0x80 * 0x80 / 255 = 0x40.
    // The extended form also weighs that by the texel's alpha of about a half: midway between 0x40
    // and 0x80 is 0x60. Index 7 draws as alpha does.
    uint32_t plain, extended;
  } cases[] = {{blend_index::alpha, 0xFF804060, 0xFF804060},
               {blend_index::additive, 0xFFC080A0, 0xFFC080A0},
               {blend_index::darken, 0xFF408060, 0xFF408060},
               {blend_index::invert, 0xFF404040, 0xFF404040},
               {blend_index::multiply, 0xFF400020, 0xFF604050},
               {blend_index::subtractive, 0xFF408060, 0xFF804060},
               {7, 0xFF804060, 0xFF804060}};
  const flat_state_t flat;
  for (const auto& c : cases) {
    {
      const scoped_blend_t blend(c.index);
      EXPECT_TRUE(PixelIs(Drawn(0x80800040, 0xFF808080), {1, 1}, c.plain)) << c.index;
    }
    const scoped_blend_ex_t blend(raw_blend_ex_t::preset(c.index));
    EXPECT_TRUE(PixelIs(Drawn(0x80800040, 0xFF808080), {1, 1}, c.extended)) << c.index;
  }
}

TEST_F(DeviceState, InterningFindsThePresets) {
  EXPECT_EQ(intern_blend(gfx::alpha_blending).index, blend_index::alpha);
  EXPECT_EQ(intern_blend({}).index, blend_index::none);
  // Capturing reads the blend back from the device state and must recognise it as the preset.
  apply_blend(raw_blend_ex_t::preset(blend_index::multiply));
  EXPECT_EQ(scoped_blend_ex_t::capture().index, blend_index::multiply);
}

TEST_F(DeviceState, NestedGuardsLeaveNothingBehind) {
  // A blend other than the default, so that a guard which merely resets the state would be
  // noticed.
  apply_blend(raw_blend_ex_t::preset(blend_index::multiply));
  const gfx::State before = D3D_State();
  {
    const scene_state_t scene;
    // Set directly without guards of their own, so restoring them is up to the scene guard.
    D3D_State().fog = {.enabled = true, .end = 50};
    D3D_State().lights[0].enabled = true;
    D3D_State().ambient = 0x404040;
    const scoped_transform_t world(&gfx::State::world, math::Matrix::rotation_x(1));
    const gfx::State in_scene = D3D_State();
    {
      const flat_state_t flat;
      const scoped_filter_t filter(gfx::Filter::Point);
      const scoped_texture_t texture(0, TextureOf(Image({1, 1})).get());
      EXPECT_FALSE(D3D_State().fog.enabled || D3D_State().lighting || D3D_State().depth.test);
    }
    EXPECT_TRUE(D3D_State() == in_scene);
  }
  EXPECT_TRUE(D3D_State() == before);
}

TEST_F(DeviceState, FiltersFollowTheSettings) {
  ApplyTextureFilter(0, 0, 3);
  EXPECT_EQ(D3D_State().samplers[0], (gfx::Sampler{.mag_filter = gfx::Filter::Anisotropic, .max_anisotropy = 4}));
  EXPECT_EQ(D3D_State().samplers[1], gfx::Sampler{});
  // A negative power gives 0, not a fraction or a shift by a negative count.
  EXPECT_EQ(IntPow2(-3), 0);
}

/// As Direct3D numbers samplers: 0 to 15 for pixels, 257 to 260 for vertices.
TEST_F(DeviceState, SetTextureReachesEverySampler) {
  const Ref<D3DTexture> texture = TextureOf(Image({1, 1}, argb::white));
  // Number 257 is vertex sampler 0 and 260 is vertex sampler 3. The numbers refused below lie just
  // outside the two ranges.
  for (int sampler : {15, 257, 260}) EXPECT_EQ(D3D_SetTexture(sampler, texture.get()), platform::Result::Ok) << sampler;
  EXPECT_EQ(D3D_State().textures[15], texture->Texture());
  EXPECT_EQ(D3D_State().vertex_textures[0], texture->Texture());
  EXPECT_EQ(D3D_State().vertex_textures[3], texture->Texture());
  for (int sampler : {-1, 16, 256, 261})
    EXPECT_EQ(D3D_SetTexture(sampler, texture.get()), platform::Result::InvalidCall) << sampler;
}

TEST_F(DeviceState, MonochromeGreysByEachMethodAndRestores) {
  const struct {
    // Red has a luminance of 0.299 * 255 = 76, or 0x4C, and half strength lies midway: (255 + 76)
    // / 2 gives 0xA6. Strengths 2 and -1 act as 1 and 0. Without shaders, three stages give full
    // grey already at half strength, and two leave the colour alone.
    int shaders, stages;
    float strength;
    uint32_t expected;
  } cases[] = {{1, 5, 1, 0xFF4C4C4C},  {1, 5, 0.5f, 0xFFA62626}, {0, 5, 2, 0xFF4C4C4C}, {0, 5, 0.5f, 0xFFA62626},
               {0, 5, -1, 0xFFFF0000}, {0, 3, 0.5f, 0xFF8B8B8B}, {0, 2, 1, 0xFFFF0000}};
  const flat_state_t flat;
  const gfx::State before = D3D_State();
  for (const auto& c : cases) {
    const gfx::Scoped setting(ShaderEnable, c.shaders);
    D3DApp->caps.blend_stages = c.stages;
    monochrome_t grey(0);
    EXPECT_TRUE(grey.set_strength(c.strength));
    // The return value tells whether the strength changed, so repeating it gives false.
    EXPECT_FALSE(grey.set_strength(c.strength));
    grey.apply();
    EXPECT_TRUE(PixelIs(Drawn(0xFFFF0000), {1, 1}, c.expected, 3)) << c.shaders << " " << c.stages << " " << c.strength;
    // A transparent texel must stay transparent through the greying.
    EXPECT_TRUE(PixelIs(Drawn(0x00FF0000, argb::white), {1, 1}, argb::white));
    grey.restore();
    EXPECT_TRUE(D3D_State() == before);
  }
}

TEST_F(DeviceState, MonochromeKeepsGreenBrightWithoutShaders) {
  const gfx::Scoped setting(ShaderEnable, 0);
  const flat_state_t flat;
  monochrome_t grey(1);
  grey.apply();
  // Green weighs 0.587, and 0.587 * 255 is about 150, or 0x96.
  EXPECT_TRUE(PixelIs(Drawn(0xFF00FF00), {1, 1}, 0xFF969696, 3));
}

TEST(Colours, PackAndConvert) {
  // 0.5 * 255 = 127.5 is cut off to 127, not rounded.
  EXPECT_EQ(ColorToARGB({1, 0.5f, 0, 1}), 0xFFFF7F00);
  // Values out of range wrap within their byte instead of being clamped: 2 * 255 = 0x1FE leaves
  // 0xFE, and -2.55 is cut to -2, also 0xFE.
  EXPECT_EQ(ColorToARGB({0, 2, -0.01f, 0}), 0x0000FEFE);
  EXPECT_EQ(PremultiplyAlpha(0x80FF8000), 0x80804000);
  // Without saturation the hue has no effect, and the lightness fills the three channels.
  EXPECT_EQ(hsl_to_rgb(1, 0, 0.25f, 0.5f), (gfx::Color{0.25f, 0.25f, 0.25f, 0.5f}));

  // A hue of -90 degrees counts as 270. At lightness 0.75 and full saturation the channels span
  // 0.5 to 1, with red halfway at 0.75.
  const gfx::Color violet = hsl_to_rgb(-math::half_pi, 1, 0.75f, 1);
  EXPECT_NEAR(violet.r, 0.75f, 1e-5f);
  EXPECT_NEAR(violet.g, 0.5f, 1e-5f);
  EXPECT_NEAR(violet.b, 1, 1e-5f);
}

}  // namespace
}  // namespace velmo::graphic

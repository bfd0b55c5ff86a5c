#include <gmock/gmock.h>

#include "platform/support/gfx_test.h"

namespace gfx {
namespace {

using platform::Result;

constexpr std::string_view shaders = R"(// For the tests.
effect 1
parameter float Level
parameter bool Swap
parameter vector Tint
parameter matrix mWVP
parameter bytes Record 20
parameter texture Picture point clamp
parameter cube Sky
varying vec3 v_tint

vertex Moved
  void vertex_main() {
    v_position = vec4(a_position, 1.0) * mWVP;
    v_tint = Tint.rgb;
  }
end
pixel Tinted
  vec4 pixel_main() { return vec4(Swap ? v_tint.bgr : v_tint, uintBitsToFloat(Record[1].x)); }
end
pixel Scaled
  vec4 pixel_main() { return texture(stage_texture1, v_texcoord1) * Level; }
end
pixel Mixed
  vec4 pixel_main() { return texture(Picture, v_texcoord0) * texture(Sky, Tint.xyz); }
end

technique Scene
pass Moved Tinted
technique Flat
pass fixed Scaled
pass fixed Mixed
)";

class GfxEffect : public GfxTest {
 protected:
  void SetUp() override { ASSERT_TRUE(effect) << loaded.errors; }

  LoadedEffect loaded = device->load_effect(shaders);
  EffectPtr effect = loaded.effect;
};

TEST_F(GfxEffect, RunsWithItsParametersUnderTheDevicesFogAndAlphaTest) {
  effect->set("mWVP", math::Matrix::translation({1, 0, 0}));
  effect->set("Tint", math::Vector4{1, 0.5f, 0});
  effect->set("Swap", true);
  effect->set_bytes("Record", platform::object_bytes(std::array{0.0f, 0.0f, 0.0f, 0.0f, 0.25f}));
  state.effect = effect->pass("Scene");
  state.fog = {.enabled = true, .vertex_mode = FogMode::Linear, .color = red};
  draw(wall(0.5f));
  EXPECT_EQ(pixel(4, 8), argb::black);
  EXPECT_TRUE(SameColor(pixel(12, 8), 0xFF804080));

  clear();
  state.alpha_test = {true, Compare::GreaterEqual, 0x60};
  draw(wall(0.5f));
  EXPECT_EQ(pixel(12, 8), argb::black);
}

TEST_F(GfxEffect, APixelShaderReadsTheStagesAndANewValueCountsFromTheNextDraw) {
  state.textures[1] = texture_of({2, 1}, {red, green});
  state.stages[1].coordinates = 0;
  state.effect = effect->pass("Flat");
  effect->set("Level", 1.0f);
  draw(quad({0, 0, 16, 8}));
  effect->set("Level", 0.5f);
  draw(quad({0, 8, 16, 16}));
  EXPECT_EQ(pixel(2, 2), red);
  EXPECT_TRUE(SameColor(pixel(12, 12), 0xFF008000));
}

TEST_F(GfxEffect, ReadsFloatAndCubeTargets) {
  const auto floats = Texture::create({.size = screen, .format = Format::R16F, .render_target = true});
  device->set_target(floats);
  state.textures[1] = texture_of({1, 1}, {argb::white});
  state.effect = effect->pass("Flat");
  effect->set("Level", 4.0f);
  draw(quad(whole));

  const auto cube = Texture::create({.size = {4, 4}, .cube = true, .render_target = true});
  device->set_target(cube, 3);
  clear(0xFF204060);

  device->set_target(nullptr);
  effect->set("Picture", floats);
  effect->set("Sky", cube);
  effect->set("Tint", math::Vector4{0, -1, 0});
  state.effect = effect->pass("Flat", 1);
  draw(quad(whole));
  EXPECT_TRUE(SameColor(pixel(), 0xFF804060));
}

TEST_F(GfxEffect, RefusesUnknownNamesAndWrongTypes) {
  EXPECT_FALSE(effect->pass("Flat", 2));
  EXPECT_FALSE(effect->has_technique("Round"));
  EXPECT_EQ(effect->set("Missing", 1.0f), Result::InvalidCall);
  EXPECT_EQ(effect->set("Tint", 1.0f), Result::InvalidCall);
  EXPECT_EQ(effect->set("Sky", texture_of({1, 1}, {red})), Result::InvalidCall);
  EXPECT_EQ(effect->set_bytes("Record", platform::Bytes(64)), Result::InvalidCall);
}

TEST_F(GfxEffect, AFaultyFileNamesItsLine) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "not an effect file"},
      {"\x01\x09\xFF\xFE", "line 1: this is not an effect file"},
      {"effect 1\r\n\r\nparameter colour A\r\n", "line 3: unexpected \"colour\""},
      {"effect 1\nparameter bytes A 99999999999999999999", "line 2: a size"},
      {"effect 1\npixel A\nvec4", "\"end\" is missing"},
      {"effect 1\ntechnique T\npass fixed A", "line 3: there is no shader \"A\""},
      {"effect 1\npixel A\n\nvec4 pixel_main() { return nothing; }\nend\ntechnique T\npass fixed A", ":4("}};
  for (const auto& [text, message] : cases) {
    const auto [faulty, errors] = device->load_effect(text);
    EXPECT_FALSE(faulty);
    EXPECT_THAT(errors, testing::HasSubstr(message));
  }
  draw(quad(whole, red));
  EXPECT_EQ(pixel(), red);
}

}  // namespace
}  // namespace gfx

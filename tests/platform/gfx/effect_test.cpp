/*
 * Compiles a small effect from source text, runs its techniques on a device and judges them by the
 * pixels they leave. Parameters are set by name; then set_technique, begin, begin_pass, the
 * drawing, end_pass and end follow in that order. Fog, alpha test and texture stages come from the
 * state handed to begin, so the expected colours mix that state with what the shaders return. The
 * last test draws nothing and checks which calls are refused.
 */
#include <gmock/gmock.h>

#include <array>

#include "platform/gfx/effect/effect.h"
#include "platform/gfx/effect/hlsl/source_effect.h"
#include "platform/support/gfx_test.h"

namespace gfx {
namespace {

using effect::Effect;
using platform::Result;

// The passes of Flat have no vertex shader, so the tests draw them with screen quads. Stage is
// bound to s1 without a texture parameter and therefore reads whatever the state holds in
// textures[1].
constexpr std::string_view shaders = R"(// For the tests.
float Level;
bool Swap;
float4 Tint;
float4x4 mWVP;
float Record[5];
texture Picture;
sampler2D PictureSampler = sampler_state { Texture = <Picture>; MinFilter = Point; MagFilter = Point;
                                           AddressU = Clamp; AddressV = Clamp; };
textureCUBE Sky;
samplerCUBE SkySampler = sampler_state { Texture = <Sky>; };
sampler Stage : register(s1);

struct Moved { float4 position : POSITION; float4 tint : COLOR0; float fog : FOG; };

Moved Move(float4 position : POSITION) {
  Moved moved;
  moved.position = mul(position, mWVP);
  moved.tint = float4(Tint.rgb, 1);
  moved.fog = 0.5;
  return moved;
}

float4 Tinted(float4 tint : COLOR0) : COLOR0 { return float4(Swap ? tint.bgr : tint.rgb, Record[4]); }
float4 Scaled(float2 uv : TEXCOORD1) : COLOR0 { return tex2D(Stage, uv) * Level; }
float4 Mixed(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(PictureSampler, uv) * texCUBE(SkySampler, Tint.xyz); }

technique Scene { pass P0 { VertexShader = compile vs_2_0 Move(); PixelShader = compile ps_2_0 Tinted(); } }
technique Flat {
  pass P0 { PixelShader = compile ps_2_0 Scaled(); }
  pass P1 { PixelShader = compile ps_2_0 Mixed(); }
}
)";

// A compile error is reported without stopping the test, which then goes on with an empty
// description, so later failures about unknown names may just follow from the first one.
std::shared_ptr<const effect::Description> described() {
  auto read = effect::hlsl::load_source_effect(shaders, "test.fx");
  if (auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
  auto* description = std::get_if<effect::Description>(&read);
  return std::make_shared<effect::Description>(description ? std::move(*description) : effect::Description{});
}

class GfxEffect : public GfxTest {
 protected:
  // A failed assertion in here leaves this helper but not the calling test, which goes on to its
  // pixel checks.
  void run(std::string_view technique, uint32_t pass, gfx::VertexView strip) {
    ASSERT_EQ(effect.set_technique(technique), Result::Ok);
    ASSERT_EQ(effect.begin(state), Result::Ok);
    ASSERT_EQ(effect.begin_pass(pass), Result::Ok);
    draw(strip);
    effect.end_pass();
    effect.end();
  }

  Effect effect{described()};
};

// The matrix moves the wall from x = -1..1 to 0..2, so just the right half of the screen is
// covered. Swap turns the tint (1, 0.5, 0) into (0, 0.5, 1), and the shader's fog of 0.5 mixes
// that evenly with red: (0.5, 0.25, 0.5), or 0x804080.
TEST_F(GfxEffect, RunsWithItsParametersUnderTheDevicesFogAndAlphaTest) {
  effect.set_matrix("mWVP", math::Matrix::translation({1, 0, 0}));
  effect.set_vector("Tint", math::Vector4{1, 0.5f, 0});
  effect.set_bool("Swap", true);
  effect.set_value("Record", platform::object_bytes(std::array{0.0f, 0.0f, 0.0f, 0.0f, 0.25f}));
  state.fog = {.enabled = true, .vertex_mode = FogMode::Linear, .color = red};
  run("Scene", 0, wall(0.5f));
  EXPECT_EQ(pixel(4, 8), argb::black);
  EXPECT_TRUE(SameColor(pixel(12, 8), 0xFF804080));

  clear();
  // The shader's alpha is Record[4] = 0.25, about 0x40, which is below 0x60, so the wall is
  // dropped.
  state.alpha_test = {true, Compare::GreaterEqual, 0x60};
  run("Scene", 0, wall(0.5f));
  EXPECT_EQ(pixel(12, 8), argb::black);
}

TEST_F(GfxEffect, APixelShaderReadsTheStagesAndANewValueCountsFromTheNextCommit) {
  state.textures[1] = texture_of({2, 1}, {red, green});
  // Scaled reads the second set of coordinates, but the quad brings one set; stage 1 is told to
  // take set 0.
  state.stages[1].coordinates = 0;
  effect.set_float("Level", 1.0f);
  ASSERT_EQ(effect.set_technique("Flat"), Result::Ok);
  effect.begin(state);
  effect.begin_pass(0);
  draw(quad({0, 0, 16, 8}));
  effect.set_float("Level", 0.5f);
  effect.commit_changes();
  draw(quad({0, 8, 16, 16}));
  effect.end_pass();
  effect.end();
  EXPECT_EQ(pixel(2, 2), red);
  EXPECT_TRUE(SameColor(pixel(12, 12), 0xFF008000));
}

// The float target must keep 4.0 unclamped: times the cube's red of 0x20 it gives 0x80, while a
// value cut to 1 would give 0x20. Green and blue are absent from R16F and read as 1, so the cube's
// 0x40 and 0x60 pass through.
TEST_F(GfxEffect, ReadsFloatAndCubeTargets) {
  const auto floats = Texture::create({.size = screen, .format = Format::R16F, .render_target = true});
  device->set_target(floats);
  state.textures[1] = texture_of({1, 1}, {argb::white});
  effect.set_float("Level", 4.0f);
  run("Flat", 0, quad(whole));

  const auto cube = Texture::create({.size = {4, 4}, .cube = true, .render_target = true});
  device->set_target(cube, 3);
  clear(0xFF204060);

  device->set_target(nullptr);
  effect.set_texture("Picture", floats);
  effect.set_texture("Sky", cube);
  // This direction points down, which selects face 3, the one cleared above.
  effect.set_vector("Tint", math::Vector4{0, -1, 0});
  run("Flat", 1, quad(whole));
  EXPECT_TRUE(SameColor(pixel(), 0xFF804060));
}

TEST_F(GfxEffect, RefusesUnknownNamesAndWrongTypes) {
  EXPECT_EQ(effect.set_technique("Round"), Result::InvalidCall);
  ASSERT_EQ(effect.set_technique("Flat"), Result::Ok);
  ASSERT_EQ(effect.begin(state), Result::Ok);
  // Flat has passes 0 and 1. As no pass was opened, end follows without end_pass.
  EXPECT_EQ(effect.begin_pass(2), Result::InvalidCall);
  effect.end();
  EXPECT_EQ(effect.set_float("Missing", 1.0f), Result::InvalidCall);
  EXPECT_EQ(effect.set_matrix("Tint", math::Matrix::identity()), Result::InvalidCall);
  EXPECT_EQ(effect.set_float("Sky", 1.0f), Result::InvalidCall);
  EXPECT_EQ(effect.set_texture("Tint", texture_of({1, 1}, {red})), Result::InvalidCall);
  EXPECT_EQ(effect.set_value("Picture", platform::Bytes(4)), Result::InvalidCall);
}

}  // namespace
}  // namespace gfx

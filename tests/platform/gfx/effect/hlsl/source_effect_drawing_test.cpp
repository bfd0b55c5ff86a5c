#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <filesystem>
#include <fstream>

#include "platform/gfx/effect/effect.h"
#include "platform/gfx/effect/hlsl/source_effect.h"
#include "platform/support/gfx_test.h"

namespace gfx::effect::hlsl {
namespace {

using platform::Result;

constexpr std::string_view picture_effect = R"(
float4x4 mWVP;
float4 Tint = {1, 0.5, 0.25, 1};
bool Lit = true;
struct Lamp { int Kind; float4 Diffuse; };
Lamp Lamps[2];
texture Picture;
sampler2D PictureSampler = sampler_state { Texture = <Picture>; MinFilter = Point; MagFilter = Point; };

struct Moved { float4 position : POSITION; float2 uv : TEXCOORD0; };

Moved Move(float4 position : POSITION, float2 uv : TEXCOORD0) {
  Moved moved;
  moved.position = mul(position, mWVP);
  moved.uv = uv;
  return moved;
}

float4 Shade(float2 uv : TEXCOORD0, uniform bool tinted) : COLOR0 {
  float4 color = tex2D(PictureSampler, uv);
  return tinted ? color * Tint : color;
}

// The second lamp's colour when it is of kind 2 and the effect is lit; else black.
float4 Glow(float2 uv : TEXCOORD0) : COLOR0 {
  return Lamps[1].Kind == 2 && Lit ? Lamps[1].Diffuse : float4(0, 0, 0, 1);
}

technique Moving { pass P0 { VertexShader = compile vs_2_0 Move(); PixelShader = compile ps_2_0 Shade(true); } }
static const bool Plain = 1 > 2;  // false, worked out
technique Flat { pass P0 { PixelShader = compile ps_2_0 Shade(Plain); } }
technique Lamps { pass P0 { PixelShader = compile ps_2_0 Glow(); } }
)";

std::shared_ptr<const Description> described(std::string_view source) {
  auto read = load_source_effect(source, "picture.fx");
  if (auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
  return std::make_shared<Description>(std::get_if<Description>(&read) ? std::get<Description>(read) : Description{});
}

class EffectDrawing : public GfxTest {
 protected:
  /// Draws `strip` with the first pass of an effect's technique.
  void run(Effect& effect, std::string_view technique, gfx::VertexView strip) {
    ASSERT_EQ(effect.set_technique(technique), Result::Ok);
    ASSERT_EQ(effect.begin(state), Result::Ok);
    effect.begin_pass(0);
    draw(strip);
    effect.end_pass();
    effect.end();
  }
};

class SourceEffectDrawing : public EffectDrawing {
 protected:
  void SetUp() override { effect.set_texture("Picture", texture_of({2, 1}, {red, green})); }

  void run(std::string_view technique, gfx::VertexView strip) { EffectDrawing::run(effect, technique, strip); }

  Effect effect{described(picture_effect)};
};

TEST_F(SourceEffectDrawing, MultipliesRowVectorsByMatricesAsSetMatrixGivesThem) {
  // Moved right by half the screen, the left half of the picture covers the right half of the screen.
  effect.set_matrix("mWVP", math::Matrix::translation({1, 0, 0}));
  run("Moving", wall(0.5f));
  EXPECT_EQ(pixel(4, 8), argb::black);
  EXPECT_TRUE(SameColor(pixel(12, 8), red));

  // Scaled to half its height, the picture leaves the top and bottom quarters: y runs up in clip space.
  clear();
  effect.set_matrix("mWVP", math::Matrix::scaling({1, 0.5f, 1}) * math::Matrix::translation({0, 0.5f, 0}));
  run("Moving", wall(0.5f));
  EXPECT_TRUE(SameColor(pixel(4, 2), red));
  EXPECT_EQ(pixel(4, 10), argb::black);
}

TEST_F(SourceEffectDrawing, ALiteralArgumentOfCompileChangesWhatTheShaderComputes) {
  effect.set_matrix("mWVP", math::Matrix::identity());
  run("Moving", wall(0.5f));
  EXPECT_TRUE(SameColor(pixel(12, 8), 0xFF008000));  // green times the tint's 0.5
  clear();
  run("Flat", quad(whole));  // the same function without the tint, over the device's own vertex work
  EXPECT_TRUE(SameColor(pixel(12, 8), green));
  EXPECT_TRUE(SameColor(pixel(4, 8), red));
}

TEST_F(SourceEffectDrawing, StructuresAndBoolsReachTheShaderAsTheyAreSet) {
  // Two records of a kind and a colour, as raw bytes: the second is of kind 2 and blue.
  const std::array<uint32_t, 10> lamps{
      1, 0, 0, 0, 0, 2, 0, 0, std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(1.0f)};
  ASSERT_EQ(effect.set_value("Lamps", platform::object_bytes(lamps)), Result::Ok);
  run("Lamps", quad(whole));
  EXPECT_TRUE(SameColor(pixel(8, 8), blue));

  clear(red);
  effect.set_bool("Lit", false);
  run("Lamps", quad(whole));
  EXPECT_EQ(pixel(8, 8), argb::black);
}

/// Shaders in assembly read the globals that `register` places for them, and the constants that the pass assigns.
TEST_F(EffectDrawing, ShadersInAssemblyReadThePlacedGlobalsAndThePassConstants) {
  Effect assembled{described(R"(
float4x4 mWVP : register(c0);
float4 Tint : register(vs, c4) = {1, 0.5, 0.25, 1};
float4 Gain : register(ps, c1) = {0.5, 1, 1, 1};
texture Picture;
sampler2D PictureSampler : register(s0) = sampler_state { Texture = <Picture>; MinFilter = Point; MagFilter = Point; };

technique Assembled {
  pass P0 {
    VertexShader = asm {
      vs_2_0
      dcl_position v0
      dcl_texcoord0 v1
      m4x4 oPos, v0, c0
      mov oT0, v1
      mov oD0, c4
    };
    PixelShader = asm {
      ps_2_0
      dcl t0
      dcl v0
      dcl_2d s0
      texld r0, t0, s0
      mul r0, r0, v0
      mul r0, r0, c1
      add r0, r0, c2
      mov oC0, r0
    };
    PixelShaderConstantF[2] = {0, 0, 0.5, 0};
  }
}

// Of model 3, whose stages meet by the usages that they declare.
technique Three {
  pass P0 {
    VertexShader = asm {
      vs_3_0
      dcl_position v0
      dcl_texcoord0 v1
      dcl_position o0
      dcl_color1 o1
      dcl_texcoord3 o2
      m4x4 o0, v0, c0
      mov o1, c4
      mov o2, v1
    };
    PixelShader = asm {
      ps_3_0
      dcl_texcoord3 v1.xy
      dcl_color1_pp v0 ; was dcl_texcoord0 v1
      dcl_2d s0
      texld r0, v1, s0
      mul oC0, r0, v0
    };
  }
})")};
  assembled.set_texture("Picture", texture_of({2, 1}, {red, green}));
  // Each half of the picture times the tint and the gain, and half of blue added.
  assembled.set_matrix("mWVP", math::Matrix::identity());
  run(assembled, "Assembled", wall(0.5f));
  EXPECT_TRUE(SameColor(pixel(4, 8), 0xFF800080));   // (1, 0, 0) * (0.5, 0.5, 0.25) + (0, 0, 0.5)
  EXPECT_TRUE(SameColor(pixel(12, 8), 0xFF008080));  // (0, 1, 0) * (0.5, 0.5, 0.25) + (0, 0, 0.5)

  // Moved right by half the screen: the matrix reaches c0 to c3 as `SetMatrix` gives it.
  clear();
  assembled.set_matrix("mWVP", math::Matrix::translation({1, 0, 0}));
  run(assembled, "Assembled", wall(0.5f));
  EXPECT_EQ(pixel(4, 8), argb::black);
  EXPECT_TRUE(SameColor(pixel(12, 8), 0xFF800080));

  clear();
  assembled.set_matrix("mWVP", math::Matrix::identity());
  run(assembled, "Three", wall(0.5f));
  EXPECT_TRUE(SameColor(pixel(4, 8), 0xFFFF0000));   // red times the tint
  EXPECT_TRUE(SameColor(pixel(12, 8), 0xFF008000));  // green times the tint's 0.5
}

/// A pass picks its shader from an array by the value of a parameter at `BeginPass`, and again at each commit; an
/// element outside the array leaves the shader as it was.
TEST_F(GfxTest, APassChoosesItsShaderFromAnArrayByAParameter) {
  Effect effect{described(R"(
float4 Solid(uniform float r, uniform float g) : COLOR0 { return float4(r, g, 0, 1); }
pixelshader Shades[2] = { compile ps_2_0 Solid(1, 0), compile ps_2_0 Solid(0, 1) };
int Shade = 0;
technique Chosen { pass P0 { PixelShader = (Shades[Shade]); } })")};
  const math::Rect left = math::Rect::at({0, 0}, {8, 8}), right = math::Rect::at({8, 0}, {8, 8});
  ASSERT_EQ(effect.begin(state), Result::Ok);
  effect.begin_pass(0);
  draw(quad(left));
  effect.set_int("Shade", 1);
  effect.commit_changes();
  draw(quad(right));
  effect.set_int("Shade", 2);
  effect.commit_changes();
  draw(quad(math::Rect::at({0, 8}, {16, 8})));
  effect.end_pass();
  effect.end();
  EXPECT_TRUE(SameColor(pixel(4, 4), red));
  EXPECT_TRUE(SameColor(pixel(12, 4), green));
  EXPECT_TRUE(SameColor(pixel(4, 12), green));
}

std::shared_ptr<const Description> sample_effect(const char* name) {
  std::ifstream in(std::filesystem::path(SAMPLE_EFFECTS) / name, std::ios::binary);
  return described(std::string{std::istreambuf_iterator<char>(in), {}});
}

TEST_F(EffectDrawing, APostfixStepGivesTheValueBeforeIt) {
  Effect effect{described(R"(
float4 Steps() : COLOR0 {
  float4 color = float4(0.25, 0.25, 0, 1);
  float before = color.g++;
  color.r = before;
  return color;
}
technique T { pass P0 { PixelShader = compile ps_2_0 Steps(); } })")};
  run(effect, "T", quad(whole));
  EXPECT_TRUE(SameColor(pixel(8, 8), 0xFF40FF00));  // red the value before, green a step past it
}

TEST_F(GfxTest, AStateGivenAsAnExpressionFollowsItsParametersAtEachCommit) {
  Effect effect{described(R"(
const float4 Color = {1, 1, 1, 1};
float Fade = 0.25;
float4 Paint() : COLOR0 { return float4(Color.rgb, Fade); }
technique T { pass P0 {
  AlphaBlendEnable = Fade < 0.4; SrcBlend = SrcAlpha; DestBlend = One;
  PixelShader = compile ps_2_0 Paint();
} })")};
  effect.set_vector("Color", {0, 0, 1, 1});  // const, and a parameter all the same
  effect.set_technique("T");
  effect.begin(state);
  effect.begin_pass(0);
  draw(quad(whole));
  EXPECT_TRUE(SameColor(pixel(8, 8), 0xFF000040));  // a quarter of the blue over black
  effect.set_float("Fade", 0.5f);
  effect.commit_changes();
  draw(quad(whole));
  EXPECT_TRUE(SameColor(pixel(8, 8), blue));  // blending is off now, where it would add half the blue
  effect.end_pass();
  effect.end();
  EXPECT_FALSE(state.blend.enabled);
}

TEST_F(EffectDrawing, ShaderConstantsOfAPassReachTheGlobalsPlacedInTheirRegisters) {
  Effect effect{described(R"(
float4x4 Shift = {1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  1, 0, 0, 1};
float4x4 mMove : register(c0);
float4 Tint : register(vs, c9) : register(ps, c4);
row_major float4x4 mRows : register(c8);
float4 Move(float4 position : POSITION) : POSITION { return mul(position, mMove); }
float4 MoveByRows(float4 position : POSITION) : POSITION { return mul(position, mRows); }
float4 Paint() : COLOR0 { return Tint; }
technique Columns { pass P0 {
  VertexShaderConstant4[0] = <Shift>;
  PixelShaderConstantF[4] = {0, 1, 0, 1};
  VertexShader = compile vs_2_0 Move();
  PixelShader = compile ps_2_0 Paint();
} }
technique Rows { pass P0 {
  VertexShaderConstantF[8] = {1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  1, 0, 0, 1};
  PixelShaderConstantF[4] = {0, 1, 0, 1};
  VertexShader = compile vs_2_0 MoveByRows();
  PixelShader = compile ps_2_0 Paint();
} })")};
  // A column-major matrix takes a column from each register, a row-major one a row; either way the wall moves right
  // by half the screen, in the green of the pixel shader's register c4.
  for (const char* technique : {"Columns", "Rows"}) {
    clear();
    run(effect, technique, wall(0.5f));
    EXPECT_EQ(pixel(4, 8), argb::black) << technique;
    EXPECT_TRUE(SameColor(pixel(12, 8), green)) << technique;
  }
}

TEST_F(EffectDrawing, APlacedStructureTakesItsRegistersMemberByMember) {
  // Dim in c2, Rows in c3 and c4, Color in c5; Mix starts as its initialiser works it out.
  Effect effect{described(R"(
struct Paint { float4 Dim; row_major float2x4 Rows; float4 Color; };
Paint P : register(c2);
static const float4 Half = 0.5;
row_major float2x4 Mix : register(c6) = float2x4(Half.x, 0, 0, 0,  0, 0, 1, 0) * Half.x;
float4 Shade() : COLOR0 { return P.Color + P.Dim + P.Rows[1] + Mix[0] + Mix[1]; }
technique T { pass P0 {
  PixelShaderConstantF[5] = {0, 1, 0, 1};
  PixelShader = compile ps_2_0 Shade();
} })")};
  run(effect, "T", quad(whole));
  EXPECT_TRUE(SameColor(pixel(8, 8), 0xFF40FF80));  // green from c5, red 0.25 and blue 0.5 from Mix
}

TEST_F(EffectDrawing, ShadersSeeWhatDirect3DShowsThem) {
  Effect effect{described(R"(
float Depth;
texture Picture;
sampler2D Smooth = sampler_state { Texture = <Picture>; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; };
sampler2D Sharp = sampler_state { Texture = <Picture>; MinFilter = Point; MagFilter = Point; };
struct Moved { float4 position : POSITION; float2 uv : TEXCOORD0; };
Moved Move(float4 position : POSITION, float2 uv : TEXCOORD0) {
  Moved moved = { float4(position.xy, Depth, 1), uv };
  return moved;
}
float4 Blend(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(Smooth, uv); }
float4 Pick(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(Sharp, uv); }
technique Blended { pass { VertexShader = compile vs_2_0 Move(); PixelShader = compile ps_2_0 Blend(); } }
technique Picked { pass { ZEnable = TRUE; ZFunc = LessEqual;
                          VertexShader = compile vs_2_0 Move(); PixelShader = compile ps_2_0 Pick(); } }
)")};
  const auto drawn = [&](std::string_view technique, int x, int y) {
    clear();
    run(effect, technique, wall(0));
    return pixel(x, y);
  };
  // The centre of pixel 8 lies on the left edge of clip space's right half, without the half pixel that OpenGL
  // adds: there the two texels of the picture mix half and half.
  effect.set_texture("Picture", texture_of({2, 1}, {red, green}));
  EXPECT_TRUE(SameColor(drawn("Blended", 8, 8), 0xFF808000, 2));

  // The top row of the picture at the top of the target, which is y = 1 in clip space.
  effect.set_texture("Picture", texture_of({1, 2}, {red, green}));
  EXPECT_TRUE(SameColor(drawn("Picked", 8, 2), red));
  EXPECT_TRUE(SameColor(drawn("Picked", 8, 13), green));
  // Depth runs from 0 to w: what lies before 0 is cut away.
  effect.set_float("Depth", -0.25f);
  EXPECT_EQ(drawn("Picked", 8, 2), argb::black);
}

/// A pixel shader reads samplers beyond the device's stages; a vertex shader of model 3 reads its own with
/// `tex2Dlod`, set up with their states.
TEST_F(EffectDrawing, ShadersReadEverySamplerOfTheirStage) {
  Effect effect{described(R"(
texture Near;
texture Far;
texture Heights;
float4 Where;
sampler2D NearSampler : register(s7) = sampler_state { Texture = <Near>; };
sampler2D FarSampler : register(s15) = sampler_state { Texture = <Far>; };
sampler2D HeightsSampler : register(vs, s3) = sampler_state { Texture = <Heights>; AddressU = Clamp; };
struct Lit { float4 position : POSITION; float4 color : COLOR0; };
float4 Both(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(NearSampler, uv) + tex2D(FarSampler, uv); }
Lit Fetch(float4 position : POSITION) {
  Lit lit = { position, tex2Dlod(HeightsSampler, Where) };
  return lit;
}
technique Pixels { pass { PixelShader = compile ps_2_0 Both(); } }
technique Vertices { pass { VertexShader = compile vs_3_0 Fetch(); } }
)")};
  effect.set_texture("Near", texture_of({1, 1}, {red}));
  effect.set_texture("Far", texture_of({1, 1}, {blue}));
  effect.set_texture("Heights", texture_of({2, 1}, {blue, green}));
  run(effect, "Pixels", quad(whole));
  EXPECT_TRUE(SameColor(pixel(), 0xFFFF00FF));

  const TexturePtr earlier = texture_of({1, 1}, {red});
  state.vertex_textures[3] = earlier;
  // Beyond the right edge, the clamped coordinates read the right texel, where wrapped ones would read the left.
  for (const auto& [u, expected] : {std::pair{0.25f, blue}, std::pair{1.25f, green}}) {
    clear();
    effect.set_vector("Where", {u, 0.5f, 0, 0});
    run(effect, "Vertices", wall(0.5f));
    EXPECT_TRUE(SameColor(pixel(), expected)) << u;
  }
  EXPECT_EQ(state.vertex_textures[3], earlier);
}

/// The sample's wipe over the device's own vertex work, with the picture on stage 0 and the rule on stage 1.
class SampleTransition : public EffectDrawing {
 protected:
  /// The picture's colour as the wipe leaves it over black, at a progress.
  uint32_t wiped(uint8_t progress) {
    clear();
    state.blend = {.enabled = true, .color = alpha_blending};
    state.textures[0] = texture_of({1, 1}, {red});
    state.textures[1] = texture_of({1, 1}, {0x80FFFFFF});  // a rule of alpha one half
    effect.set_float("Smooth", 0.25f);
    run(effect, "universal", quad(whole, 0x00FFFFFFu | uint32_t{progress} << 24));  // white, the progress in its alpha
    return pixel(8, 8);
  }

  Effect effect{sample_effect("transition.fx")};
};

TEST_F(SampleTransition, ShowsThePictureWhereTheRuleIsAheadOfTheProgress) {
  EXPECT_EQ(wiped(0), argb::black);
  EXPECT_TRUE(SameColor(wiped(255), red));
  // At a progress of p = 128 / 255 the rule's alpha, p too, lies 2.25 p - 1 above the threshold 1 - 1.25 p: over the
  // soft edge of 0.25 the picture shows with an alpha of 9 p - 4, 132 of 255 parts.
  EXPECT_TRUE(SameColor(wiped(128), 0xFF840000));
}

/// The sample's field effect on a wall that faces the eye, under identity transforms.
class SampleField : public EffectDrawing {
 protected:
  static constexpr uint32_t light_off = 0x7FFFFFFF;
  static constexpr int light_words = 26, lights = 8;

  void SetUp() override {
    effect.set_matrix("mP", math::Matrix::identity());
    effect.set_matrix("mWV", math::Matrix::identity());
    effect.set_matrix("mTex0", math::Matrix::identity());
    effect.set_vector("vEyePos", {0, 0, -1, 1});
    effect.set_texture("DecaleTex", texture_of({1, 1}, {argb::white}));
    effect.set_texture("NormalMap", texture_of({1, 1}, {0xFF8080FF}));  // flat
  }

  /// Light 0 shines along the view onto the wall with a grey, as the program lays its lights out; the others are off.
  void light_the_wall(float grey) {
    std::array<uint32_t, light_words * lights> words{};
    for (int light = 0; light < lights; ++light) words[light * light_words] = light_off;
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    words[0] = 3;  // directional
    for (int i = 1; i <= 3; ++i) words[i] = bits(grey);
    words[4] = bits(1);
    words[18] = bits(1);  // direction z
    words[21] = bits(1);  // attenuation 0
    words[24] = bits(1);  // theta 1 while the device lights
    ASSERT_EQ(effect.set_value("LightObj", platform::object_bytes(words)), Result::Ok);
    std::array<uint32_t, 17> material{};
    for (int i = 0; i < 4; ++i) material[i] = bits(1);  // white diffuse
    material[7] = bits(1);                              // ambient alpha
    ASSERT_EQ(effect.set_value("Material", platform::object_bytes(material)), Result::Ok);
  }

  uint32_t drawn(std::string_view technique, gfx::VertexView strip) {
    clear();
    run(effect, technique, strip);
    return pixel(8, 8);
  }

  Effect effect{sample_effect("NormalMap.fx")};
};

TEST_F(SampleField, LightsTheReliefAsTheDeviceLightsItsVertices) {
  light_the_wall(0.5f);
  EXPECT_TRUE(SameColor(drawn("NormalMap", wall(0.5f)), 0xFF808080));
  light_the_wall(1);
  EXPECT_TRUE(SameColor(drawn("ParallaxMap", wall(0.5f)), argb::white));
}

TEST_F(SampleField, DrawsTheDefaultOverTheDevicesOwnVertexWork) {
  effect.set_texture("DecaleTex", texture_of({1, 1}, {red}));
  EXPECT_TRUE(SameColor(drawn("DefaultMap", quad(whole)), red));
}

}  // namespace
}  // namespace gfx::effect::hlsl

#include "platform/gfx/effect/hlsl/shader_compiler.h"

#include <gmock/gmock.h>

#include "platform/gfx/effect/hlsl/reached_source.h"
#include "platform/gfx/effect/hlsl/source_effect.h"
#include "platform/gfx/effect/hlsl/source_error.h"

namespace gfx::effect::hlsl {
namespace {

TEST(ShaderCompiler, ACompilerThatCrashesCostsOnlyItsEffect) {
  // glslang's HLSL front end dies on this selection with an undeclared operand instead of refusing it.
  constexpr std::string_view crashing = R"(float4 m;
float4 a;
float4 Shade() : COLOR0 { return float4(m.x ? a.xyz : undeclared, 1); }
technique T { pass { PixelShader = compile ps_2_0 Shade(); } }
)";
  const auto failed = load_source_effect(crashing, "shader\\crash.fx");
  ASSERT_TRUE(std::holds_alternative<std::string>(failed));
  EXPECT_EQ(std::get<std::string>(failed), "shader\\crash.fx(4): the shader compiler crashed (SIGSEGV)");

  // The process goes on, and so does the next effect's compiler.
  std::string mended(crashing);
  mended.replace(mended.find("undeclared"), 10, "a.zyx");
  const auto loaded = load_source_effect(mended, "shader\\mended.fx");
  ASSERT_TRUE(std::holds_alternative<Description>(loaded)) << std::get<std::string>(loaded);
  EXPECT_EQ(std::get<Description>(loaded).shaders.size(), 1u);
}

// Two entry points of one stage and model, each with functions, a structure and an overload of its own, and globals
// that only the other reads.
constexpr std::string_view two_shaders = R"(float4 Tint;
float4 Fade : register(c3);
float Gain = 2;
sampler2D Picture : register(s1);
sampler2D Rule;
static const float half_ = 0.5;
struct Lit { float4 color; float weight; };

float4 toned(float4 c) { return c * Tint; }
float4 toned(float4 c, float k) { return toned(c) * k; }
Lit lit(float2 uv) { Lit l; l.color = tex2D(Picture, uv); l.weight = Gain; return l; }

struct Wiped { float4 color; };
float shown(float2 uv) { return saturate(tex2D(Rule, uv).a - half_); }
Wiped wiped(float4 c, float2 uv) { Wiped w; w.color = c * Fade * shown(uv); return w; }

float4 Shade(float2 uv : TEXCOORD0) : COLOR0 { Lit l = lit(uv); return toned(l.color, l.weight); }
float4 Wipe(float4 diffuse : COLOR0, float2 uv : TEXCOORD1) : COLOR0 { return wiped(diffuse, uv).color; }
)";

TEST(ShaderCompiler, AnEntryPointAloneCompilesToTheShaderOfTheWholeSource) {
  const std::string reached = reached_source(two_shaders, "Shade");
  ASSERT_EQ(reached.size(), two_shaders.size());
  EXPECT_EQ(std::ranges::count(reached, '\n'), std::ranges::count(two_shaders, '\n'));
  for (const std::string_view kept : {"float4 Fade : register(c3);", "struct Lit", "float4 toned(float4 c) {",
                                      "float4 toned(float4 c, float k)", "static const float half_", "Shade("})
    EXPECT_NE(reached.find(kept), std::string::npos) << kept;
  for (const std::string_view gone : {"struct Wiped", "shown(", "wiped(", "Wipe("})
    EXPECT_EQ(reached.find(gone), std::string::npos) << gone;

  // One reader for the compiles of an effect, each of which adds to its end, reads each source as a reader of its own.
  const std::string base(two_shaders);
  std::string changed = base;
  changed.replace(changed.find("Gain = 2"), 8, "Gain = 3");
  const std::pair<std::string, std::string_view> sources[] = {
      {base + "float4 E1() : COLOR0 { return toned(Tint); }\n", "E1"},
      {base + "float4 E2() : COLOR0 { return shown(0); }\n", "E2"},
      {base, "Wipe"},
      {changed, "Shade"}};
  ReachedSource effect;
  for (const auto& [source, entry] : sources) EXPECT_EQ(effect.of(source, entry), reached_source(source, entry));
  EXPECT_EQ(reached_source(sources[1].first, "E2").find("toned("), std::string::npos);

  // The first compile of an effect takes the whole source, the next ones what they reach: the shaders are the same.
  for (const auto& [entry, other] : {std::pair{"Shade", "Wipe"}, std::pair{"Wipe", "Shade"}}) {
    ShaderCompiler first, second;
    const CompiledShader whole = first.compile(two_shaders, ShaderStage::Pixel, entry);
    second.compile(two_shaders, ShaderStage::Pixel, other);
    const CompiledShader alone = second.compile(two_shaders, ShaderStage::Pixel, entry);
    EXPECT_EQ(alone.glsl, whole.glsl) << entry;
    const auto uniform = [](const CompiledShader::Uniform& u) { return u.name + "=" + u.glsl; };
    const auto sampler = [](const CompiledShader::Sampler& s) { return s.name + "=" + s.glsl; };
    EXPECT_TRUE(std::ranges::equal(alone.uniforms, whole.uniforms, {}, uniform, uniform)) << entry;
    EXPECT_TRUE(std::ranges::equal(alone.samplers, whole.samplers, {}, sampler, sampler)) << entry;
    EXPECT_EQ(alone.inputs.size(), whole.inputs.size()) << entry;
    EXPECT_EQ(alone.outputs.size(), whole.outputs.size()) << entry;
  }
}

/// A structure defined where a function's result type stands is the structure of every function that names it.
TEST(ShaderCompiler, AStructureDefinedInAFunctionsResultStaysForTheOthers) {
  constexpr std::string_view source =
      R"(struct Tinted { float4 color; } tinted(float4 c) { Tinted t; t.color = c; return t; }
float4 Plain() : COLOR0 { Tinted t; t.color = 1; return t.color; }
float4 Half() : COLOR0 { return tinted(0.5).color; }
)";
  ShaderCompiler first, second;
  const CompiledShader whole = first.compile(source, ShaderStage::Pixel, "Plain");
  second.compile(source, ShaderStage::Pixel, "Half");
  EXPECT_EQ(second.compile(source, ShaderStage::Pixel, "Plain").glsl, whole.glsl);
}

TEST(ShaderCompiler, AFaultWhereNoEntryPointReachesStillFailsTheEffect) {
  std::string faulty(two_shaders);
  faulty.append("float4 unused() { return undeclared; }\n");
  ShaderCompiler compiler;
  try {
    compiler.compile(faulty, ShaderStage::Pixel, "Shade");
    FAIL() << "compiled";
  } catch (const SourceError& error) {
    EXPECT_EQ(error.line, 19);
    EXPECT_THAT(error.what(), testing::HasSubstr("undeclared"));
  }
}

TEST(ShaderCompiler, PassesOverASourceWhoseTopLevelDoesNotRead) {
  for (const std::string_view source : {"float4 f() { return 1; ", "float4 f() { return 1; } }", "float4 a = 1"})
    EXPECT_EQ(reached_source(source, "g"), source);
}

}  // namespace
}  // namespace gfx::effect::hlsl

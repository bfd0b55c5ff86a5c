/*
 * Checks parse_effect_syntax against effect source given as text, from the syntax tree it returns
 * to the HLSL text it leaves over and the errors it throws. Three tests parse the same shared
 * fixture and look at different parts of the result: declarations, techniques with functions, and
 * the remaining shader text. The last test feeds short malformed sources and expects a SourceError
 * with a fitting message and line. No test depends on another having run.
 */
#include "platform/gfx/effect/hlsl/syntax.h"

#include <gmock/gmock.h>

#include "platform/gfx/effect/hlsl/source_error.h"

namespace gfx::effect::hlsl {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view effect = R"(shared float4x4 mWVP : WorldViewProjection < string UIName = "Transform"; >;
static const float Scale = 2;
float4 Tint = float4(1, 0.5, -0.25, 1);
int Steps[2] = {3, 4};
row_major float4x3 Bones[4];
Texture Picture < string ResourceName = "a.png"; int Mips = 1; >;
Sampler2D PictureSampler = Sampler_State {
  Texture = <Picture>;
  MINFILTER = Linear;
  AddressU = clamp;
};
struct Light { float4 Diffuse; float3 Position; };
Light Lights[8];
float4 Shade(float2 uv : TEXCOORD0, uniform bool tinted, uniform float scale) : COLOR0 {
  float4 c = tex2D(PictureSampler, uv) * scale;
  return tinted ? c * Tint : c;
}
TECHNIQUE Tinted < int Order = 2; > {
  Pass P0 {
    zEnable = FALSE;
    ColorWriteEnable = RED | GREEN;
    Texture[1] = (Picture);
    VertexShader = NULL;
    pixelshader = Compile ps_2_0 Shade(true, 0.5);
  }
  pass { AlphaRef = 0x60; }
}
)";

TEST(EffectSyntax, ReadsParametersWithTheirSemanticsAnnotationsAndValues) {
  const EffectSyntax syntax = parse_effect_syntax(effect);
  // ASSERT stops the test here on a wrong count, because the indexing below would otherwise read
  // past the end of the vector.
  ASSERT_EQ(syntax.variables.size(), 8u);
  const VariableSyntax& transform = syntax.variables[0];
  EXPECT_TRUE(transform.is_shared);
  EXPECT_EQ(transform.type.name, "float4x4");
  EXPECT_EQ(transform.semantic, "WorldViewProjection");
  ASSERT_EQ(transform.annotations.size(), 1u);
  EXPECT_EQ(std::get<std::string>(transform.annotations[0].initialiser.value), "Transform");

  EXPECT_TRUE(syntax.variables[1].is_static);
  EXPECT_THAT(std::get<Value::Numbers>(syntax.variables[2].initialiser.value).values, ElementsAre(1, 0.5, -0.25, 1));
  const auto& steps = std::get<Value::Numbers>(syntax.variables[3].initialiser.value);
  EXPECT_THAT(steps.values, ElementsAre(3, 4));
  // The values alone would compare equal to 3.0 and 4.0, so the flag is what records that the list
  // was written as integers.
  EXPECT_TRUE(steps.integral);
  EXPECT_TRUE(syntax.variables[4].type.row_major);
  EXPECT_THAT(syntax.variables[4].type.array, ElementsAre(4));

  // Type names come back in one canonical spelling: the source writes Texture and Sampler2D. State
  // words such as Linear keep the case they were written in.
  EXPECT_EQ(syntax.variables[5].type.name, "texture");
  EXPECT_EQ(syntax.variables[5].annotations.size(), 2u);
  const VariableSyntax& sampler = syntax.variables[6];
  EXPECT_EQ(sampler.type.name, "sampler2D");
  const auto& states = std::get<SamplerStateSyntax>(sampler.initialiser.value).states;
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(std::get<ReferenceSyntax>(states[0].value.value).name, "Picture");
  EXPECT_THAT(std::get<WordsSyntax>(states[1].value.value).words, ElementsAre("Linear"));
  EXPECT_EQ(states[2].line, 10);

  ASSERT_EQ(syntax.structs.size(), 1u);
  EXPECT_EQ(syntax.structs[0].members.size(), 2u);
  EXPECT_EQ(syntax.variables[7].type.name, "Light");
}

TEST(EffectSyntax, ReadsTechniquesPassesAndCompiledShadersInAnyCase) {
  const EffectSyntax syntax = parse_effect_syntax(effect);
  ASSERT_EQ(syntax.techniques.size(), 1u);
  const TechniqueSyntax& technique = syntax.techniques[0];
  EXPECT_EQ(technique.name, "Tinted");
  EXPECT_EQ(technique.annotations.size(), 1u);
  ASSERT_EQ(technique.passes.size(), 2u);
  EXPECT_EQ(technique.passes[1].name, "");
  const auto& states = technique.passes[0].states;
  ASSERT_EQ(states.size(), 5u);
  EXPECT_EQ(states[0].state, "zEnable");
  // Boolean keywords become numbers: FALSE reads as 0 here, and the true passed to Shade below
  // reads as 1.
  EXPECT_THAT(std::get<Value::Numbers>(states[0].value.value).values, ElementsAre(0));
  EXPECT_THAT(std::get<WordsSyntax>(states[1].value.value).words, ElementsAre("RED", "GREEN"));
  EXPECT_EQ(states[2].index, 1u);
  // A name in parentheses gives the same kind of reference as the angle-bracketed one in the
  // sampler.
  EXPECT_EQ(std::get<ReferenceSyntax>(states[2].value.value).name, "Picture");
  EXPECT_TRUE(std::holds_alternative<NullSyntax>(states[3].value.value));
  const auto& compile = std::get<CompileSyntax>(states[4].value.value);
  EXPECT_EQ(compile.profile, "ps_2_0");
  EXPECT_EQ(compile.function, "Shade");
  // Each argument is its own list of numbers. The two fill the uniform parameters tinted and
  // scale; uv is not uniform and gets none.
  EXPECT_THAT(compile.arguments, ElementsAre(ElementsAre(1), ElementsAre(0.5)));

  ASSERT_EQ(syntax.functions.size(), 1u);
  const FunctionSyntax& shade = syntax.functions[0];
  EXPECT_EQ(shade.semantic, "COLOR0");
  ASSERT_EQ(shade.parameters.size(), 3u);
  EXPECT_FALSE(shade.parameters[0].is_uniform);
  EXPECT_TRUE(shade.parameters[2].is_uniform);
}

TEST(EffectSyntax, LeavesTheCompilerTheShadersOnTheSameLines) {
  const std::string hlsl = parse_effect_syntax(effect).hlsl;
  EXPECT_EQ(std::ranges::count(hlsl, '\n'), std::ranges::count(effect, '\n'));
  // The match is case-sensitive, so these are the spellings used in the fixture; a lower-case
  // texture declaration may remain.
  for (const char* gone : {"shared", "UIName", "Texture ", "Sampler_State", "MINFILTER", "TECHNIQUE", "Compile"})
    EXPECT_THAT(hlsl, Not(HasSubstr(gone)));
  EXPECT_THAT(hlsl, HasSubstr("float4x4 mWVP : WorldViewProjection"));
  EXPECT_THAT(hlsl, HasSubstr("sampler2D PictureSampler"));
  EXPECT_THAT(hlsl, HasSubstr("float4 Shade(float2 uv : TEXCOORD0, uniform bool tinted"));
  // Line 14 of the source is line 14 of what the compiler sees.
  size_t line_start = 0;
  for (int i = 1; i < 14; ++i) line_start = hlsl.find('\n', line_start) + 1;
  EXPECT_TRUE(hlsl.substr(line_start).starts_with("float4 Shade")) << hlsl;
}

TEST(EffectSyntax, RefusesNonsenseAtItsLine) {
  // Nesting this deep could exhaust the stack of a recursive parser with no depth limit, so the
  // expected result is an ordinary error.
  const std::string deep = "float4 v = " + std::string(100'000, '{') + "1" + std::string(100'000, '}') + ";";
  const struct {
    std::string source;
    const char* reason;
    int line;
  } cases[] = {
      {"float a[100000][100000];", "too large", 1},
      {"float a[4294967296];", "too large", 1},
      {deep, "nests too deep", 1},
      {"technique T {\n pass P {\n ZEnable = ;\n }\n}", "value of ZEnable", 3},
      {"technique T {\n pass P {\n ZEnable = TRUE\n }\n}", "where \";\" should follow", 4},
      {"technique T { pass P { PixelShader = compile ps_2_0 f(<x>); } }", "literal", 1},
      {"float4 f() : COLOR0 {\n return 1;\n", "not closed", 3},
      {"float4\n", "the file ends where a name should follow", 2},
      {"float f = 1;\n\x01", "unexpected character 0x01", 2},
  };
  for (const auto& c : cases) {
    try {
      parse_effect_syntax(c.source);
      // Reached only when the parse returns without throwing; it records a failure and lets the
      // remaining cases run.
      ADD_FAILURE() << c.source;
    } catch (const SourceError& error) {
      // The nested case is over 200,000 characters long, so failure messages show just the first
      // 60.
      EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.source.substr(0, 60);
      EXPECT_EQ(error.line, c.line) << c.source.substr(0, 60);
    }
  }
}

}  // namespace
}  // namespace gfx::effect::hlsl

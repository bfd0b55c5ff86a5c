/*
 * Turns effect sources written in HLSL into a Description and checks what it holds, or checks the
 * one line of text that says why a source was refused. Tests whose source should be accepted
 * mostly call read_source_effect, while load_source_effect returns a variant and serves where a
 * refusal matters. Parameters, states and shaders are looked up by position, so the order of
 * declarations in the two shared sources, effect and framework, is part of what the expectations
 * rely on. Translated GLSL goes through glslang's parser by way of glsl_problems, and state
 * expressions are run with run_preshader over the initial values of the parameters.
 */
#include "platform/gfx/effect/hlsl/source_effect.h"

#include <fmt/format.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>

namespace gfx::effect::hlsl {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Parameter values and state constants are kept as 32-bit words whatever their type, so a float is
// compared by its bit pattern. A bool or an int is compared as a plain number instead: bits(1) is
// 0x3F800000, while the word of an int 1 is 1.
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// The expectations index parameters by their place among these globals: mWVP is 0, Rows 1, Columns
// 2, Tint 3, Enabled 4, Steps 5, Name 6, Lights 7, Picture 8, PictureSampler 9 and Sky 10. Hidden
// is static and takes no index. A global added in the middle shifts every later index, also in the
// sampler and uniform checks; the states of pass Tinted are indexed in the same way.
constexpr std::string_view effect = R"(// Tints a picture, optionally.
#define TINTED 1
shared float4x4 mWVP : WORLDVIEWPROJECTION;
row_major float2x3 Rows = {1, 2, 3, 4, 5, 6};
float2x3 Columns = {1, 2, 3, 4, 5, 6};
float4 Tint < string UIName = "Tint"; float UIMin = -1; > = {1, 0.5, 0.25, 1};
bool Enabled = true;
int Steps[3] = {1, 2, 3};
string Name = "tint";
static float Hidden = 4;
struct Light { float4 Diffuse; bool On; };
Light Lights[2];
texture Picture;
sampler2D PictureSampler = sampler_state { Texture = <Picture>; MinFilter = LINEAR; AddressU = Clamp; };
samplerCUBE Sky : register(s3);

struct Out { float4 position : POSITION; float2 uv : TEXCOORD0; };

Out Move(float4 position : POSITION, float2 uv : TEXCOORD0) {
  Out o;
  o.position = mul(position, mWVP);
  o.uv = uv;
  return o;
}

float4 Shade(float2 uv : TEXCOORD0, uniform bool tinted, uniform float3 gain) : COLOR0 {
  float4 c = tex2D(PictureSampler, uv) * Lights[1].Diffuse + texCUBE(Sky, uv.xyy);
  c.rgb *= gain;
  return tinted && Enabled ? c * Tint : c;
}

technique Main < int Order = 2; > {
  pass Tinted {
    ZEnable = FALSE;
    SrcBlend = SRCALPHA;
    colorwriteenable = Red | Blue;
    AlphaRef = 0x60;
    FogStart = 0.5;
    Texture[1] = <Picture>;
    AddressV[2] = Wrap;
    VertexShader = compile vs_2_0 Move();
    PixelShader = compile ps_2_0 Shade(TINTED, float3(1, 2, 3));
  }
  PASS Plain { VertexShader = NULL; PixelShader = compile ps_2_0 Shade(false, 1); }
}
)";

TEST(SourceEffect, DescribesParametersAsD3DXDoes) {
  const Description description = read_source_effect(effect);
  ASSERT_EQ(description.parameters.size(), 11u);  // every global but the static one
  const Parameter& transform = description.parameters[0];
  EXPECT_EQ(transform.name, "mWVP");
  EXPECT_EQ(transform.semantic, "WORLDVIEWPROJECTION");
  EXPECT_TRUE(transform.shared);
  EXPECT_EQ(transform.parameter_class, ParameterClass::MatrixColumns);
  EXPECT_EQ(transform.rows, 4u);
  // The matrix has no initialiser, and still its value has a word for each of its 4 x 4
  // components.
  EXPECT_EQ(transform.value.size(), 16u);

  // Initialisers come row by row; a column-major matrix keeps its words column by column.
  EXPECT_THAT(description.parameters[1].value, ElementsAre(bits(1), bits(2), bits(3), bits(4), bits(5), bits(6)));
  // The rows are (1, 2, 3) and (4, 5, 6), so the columns (1, 4), (2, 5) and (3, 6) follow one
  // another. Rows, with the same numbers but declared row_major, keeps them as written.
  EXPECT_THAT(description.parameters[2].value, ElementsAre(bits(1), bits(4), bits(2), bits(5), bits(3), bits(6)));

  const Parameter& tint = description.parameters[3];
  EXPECT_EQ(tint.parameter_class, ParameterClass::Vector);
  EXPECT_EQ(tint.columns, 4u);
  EXPECT_THAT(tint.value, ElementsAre(bits(1), bits(0.5f), bits(0.25f), bits(1)));
  ASSERT_EQ(tint.annotations.size(), 2u);
  // A string is an object and not a number, so it is found in objects, whereas the float
  // annotation after it has its word in value.
  EXPECT_EQ(std::get<std::string>(tint.annotations[0].objects.at(0)), "Tint");
  EXPECT_THAT(tint.annotations[1].value, ElementsAre(bits(-1)));

  EXPECT_EQ(description.parameters[4].type, ParameterType::Bool);
  EXPECT_THAT(description.parameters[4].value, ElementsAre(1));
  EXPECT_EQ(description.parameters[5].elements, 3u);
  EXPECT_THAT(description.parameters[5].value, ElementsAre(1, 2, 3));
  EXPECT_EQ(std::get<std::string>(description.parameters[6].objects.at(0)), "tint");

  const Parameter& lights = description.parameters[7];
  EXPECT_EQ(lights.parameter_class, ParameterClass::Struct);
  EXPECT_EQ(lights.elements, 2u);
  // Each light takes four words for Diffuse and one whole word for the bool, without padding
  // between elements: 2 * (4 + 1) = 10.
  EXPECT_EQ(lights.words(), 10u);

  const Parameter& sampler = description.parameters[9];
  EXPECT_EQ(sampler.type, ParameterType::Sampler2D);
  const auto& states = std::get<Parameter::Sampler>(sampler.objects.at(0)).states;
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0].state_class, StateClass::Texture);
  // Index 8 is Picture, so the sampler's texture is kept as a reference to the parameter and
  // follows whatever texture is set there later.
  EXPECT_EQ(std::get<ParameterReference>(states[0].value).parameter, 8);
  EXPECT_EQ(states[1].operation, 6u);  // the minification filter
  EXPECT_THAT(std::get<StateConstant>(states[1].value).words, ElementsAre(2));
  EXPECT_EQ(description.parameters[10].type, ParameterType::SamplerCube);
}

TEST(SourceEffect, ReadsTheStatesOfEachPass) {
  const Description description = read_source_effect(effect);
  ASSERT_EQ(description.techniques.size(), 1u);
  const Technique& technique = description.techniques[0];
  EXPECT_EQ(technique.annotations.at(0).name, "Order");
  ASSERT_EQ(technique.passes.size(), 2u);
  const auto& states = technique.passes[0].states;
  ASSERT_EQ(states.size(), 9u);
  // State numbers and values are those of Direct3D's own enumerations. The colour mask shows how a
  // combined value is formed: Red is 1 and Blue is 4, so Red | Blue gives 5. That state is also
  // spelt in lower case in the source, and it has to be found all the same.
  const struct {
    StateClass state_class;
    uint32_t operation, index;
    std::vector<uint32_t> words;
  } constants[] = {
      {StateClass::Render, 7, 0, {0}},     {StateClass::Render, 19, 0, {5}},          {StateClass::Render, 168, 0, {5}},
      {StateClass::Render, 24, 0, {0x60}}, {StateClass::Render, 36, 0, {bits(0.5f)}}, {StateClass::Sampler, 2, 2, {1}},
  };
  // Positions in the pass of the states that hold plain constants. Position 5 is the texture and
  // positions 7 and 8 are the shaders; their values are other alternatives of the variant, so
  // std::get<StateConstant> would throw on them.
  const size_t at[] = {0, 1, 2, 3, 4, 6};
  for (size_t i = 0; i < std::size(constants); ++i) {
    const StateAssignment& state = states[at[i]];
    EXPECT_EQ(state.state_class, constants[i].state_class) << i;
    EXPECT_EQ(state.operation, constants[i].operation) << i;
    EXPECT_EQ(state.index, constants[i].index) << i;
    EXPECT_EQ(std::get<StateConstant>(state.value).words, constants[i].words) << i;
  }
  // Position 4 is FogStart. Its word alone does not tell a float from an integer, so the type is
  // checked as well.
  EXPECT_EQ(std::get<StateConstant>(states[4].value).type, ParameterType::Float);
  EXPECT_EQ(states[5].state_class, StateClass::Texture);
  EXPECT_EQ(states[5].index, 1u);
  EXPECT_EQ(states[7].state_class, StateClass::VertexShader);
  EXPECT_EQ(states[8].state_class, StateClass::PixelShader);
  // A shader given as NULL is still a state of the pass, with a shader index of -1, which is
  // distinct from a pass that does not mention the shader at all.
  EXPECT_EQ(std::get<ShaderReference>(technique.passes[1].states[0].value).shader, -1);
}

/// Compiles the GLSL as the runtime would wrap it: its interface declared, `main` calling `shader_main`.
std::string glsl_problems(const Shader& shader) {
  // The text is put together in the order that GLSL needs: the version first, then the inputs and
  // outputs that the shader's code names, then that code, and last the main that calls into it. A
  // value of one component is declared as float because GLSL has no vec1.
  std::string text = "#version 330\n";
  for (const Varying& input : shader.inputs)
    text += fmt::format("in {} {};\n", input.components == 1 ? "float" : fmt::format("vec{}", input.components),
                        input.name);
  for (const Varying& output : shader.outputs)
    text += fmt::format("out {} {};\n", output.components == 1 ? "float" : fmt::format("vec{}", output.components),
                        output.name);
  text += shader.glsl + "void main() { shader_main(); }\n";
  glslang::InitializeProcess();
  const EShLanguage stage = shader.stage == ShaderStage::Vertex ? EShLangVertex : EShLangFragment;
  glslang::TShader compiler(stage);
  // setStrings keeps the pointer that it is given and copies no characters, so both this variable
  // and text have to stay alive and unchanged until parse has run.
  const char* source = text.c_str();
  compiler.setStrings(&source, 1);
  compiler.setEnvInput(glslang::EShSourceGlsl, stage, glslang::EShClientNone, 0);
  // An empty result means that the GLSL parses. Otherwise the log comes back with the whole text
  // after it, so that a failed comparison with "" prints the source that the log's line numbers
  // refer to. Only the one stage is parsed; nothing is linked.
  if (compiler.parse(GetDefaultResources(), 330, false, EShMsgDefault)) return "";
  return compiler.getInfoLog() + ("\n" + text);
}

TEST(SourceEffect, TranslatesEachCompiledShaderOnceWithItsLiteralArguments) {
  const Description description = read_source_effect(effect);
  // Move gives one shader and Shade gives two, since its two uses in compile differ in their
  // literal arguments: TINTED expands to 1, which the bool parameter takes as true, and the second
  // pass gives false. Shaders stand in the order in which the passes name them.
  ASSERT_EQ(description.shaders.size(), 3u);
  for (const Shader& shader : description.shaders) EXPECT_EQ(glsl_problems(shader), "");

  const Shader& vertex = description.shaders[0];
  EXPECT_EQ(vertex.stage, ShaderStage::Vertex);
  ASSERT_EQ(vertex.inputs.size(), 2u);
  EXPECT_EQ(vertex.inputs[0].usage, Usage::Position);
  EXPECT_EQ(vertex.inputs[1].usage, Usage::TexCoord);
  EXPECT_EQ(vertex.inputs[1].components, 4);  // as the runtime declares a value of two components
  ASSERT_EQ(vertex.outputs.size(), 2u);
  EXPECT_EQ(vertex.outputs[0].usage, Usage::Position);
  // A column-major matrix: GLSL column j is the parameter's row j, which lies in every fourth word from word j.
  ASSERT_EQ(vertex.uniforms.size(), 1u);
  const UniformBinding& transform = vertex.uniforms[0];
  EXPECT_EQ(transform.source.parameter, 0);
  EXPECT_EQ(transform.source.vectors, 4u);
  // The two strides work together: vector_stride moves from the start of one GLSL column to the
  // next, and value_stride moves between the values within a column. Column 1 therefore starts at
  // word 1 and reads words 1, 5, 9 and 13. With the strides exchanged, the matrix would arrive
  // transposed.
  EXPECT_EQ(transform.source.vector_stride, 1u);
  EXPECT_EQ(transform.source.value_stride, 4u);
  EXPECT_EQ(transform.matrix_columns, 4);
  EXPECT_THAT(vertex.glsl, HasSubstr(transform.uniform));

  const Shader& tinted = description.shaders[1];
  const Shader& plain = description.shaders[2];
  EXPECT_EQ(plain.stage, ShaderStage::Pixel);
  EXPECT_EQ(std::get<ShaderReference>(description.techniques[0].passes[1].states[1].value).shader, 2);
  // The third component of the gain argument, float3(1, 2, 3), shows up as a literal in the GLSL:
  // arguments of compile are built into the shader and do not become uniforms.
  EXPECT_THAT(tinted.glsl, HasSubstr("3.0"));
  EXPECT_NE(tinted.glsl, plain.glsl);
  ASSERT_EQ(tinted.outputs.size(), 1u);
  EXPECT_EQ(tinted.outputs[0].usage, Usage::Color);

  // The samplers: the cube keeps register 3, the other takes the lowest that is free.
  ASSERT_EQ(tinted.samplers.size(), 2u);
  // The loop makes no assumption about the order in which the shader lists its samplers, and tells
  // the two apart by their dimension. Indices 10 and 9 are Sky and PictureSampler.
  for (const SamplerBinding& sampler : tinted.samplers) {
    const bool cube = sampler.dimension == TextureDimension::Cube;
    EXPECT_EQ(sampler.sampler, cube ? 3u : 0u);
    EXPECT_EQ(sampler.parameter->parameter, cube ? 10 : 9);
  }
  // Lights[1].Diffuse, Tint and Enabled reach the pixel shader.
  std::vector<std::string> uniforms;
  for (const UniformBinding& binding : tinted.uniforms) uniforms.push_back(binding.uniform);
  // Only the element of Lights that the shader reads is expected, under a name that carries the
  // index and the member. The check for a superset leaves the order open and allows further
  // uniforms.
  EXPECT_THAT(uniforms, testing::IsSupersetOf({"fx_ps.Tint", "fx_ps.Enabled", "fx_ps.Lights[1].Diffuse"}));
}

TEST(SourceEffect, NamesTheFileAndLineOfAFault) {
  // Each expected text needs only to be contained in the message. Some rows leave out the file
  // name or stop in the middle of a sentence, where the remainder is of no interest. The line in
  // brackets counts from 1 and, for faults found while linking or matching arguments, is the line
  // of the compile or of the state and not that of the function.
  const struct {
    const char *source, *expected;
  } cases[] = {
      {"float4 f() : COLOR0 {\n  return undefined_thing;\n}\ntechnique T { pass { PixelShader = compile ps_2_0 f(); } "
       "}",
       "shader\\bad.fx(2): 'undefined_thing' : unknown variable"},
      {"technique T {\n pass { PixelShader = compile ps_2_0 missing(); } }",
       "shader\\bad.fx(2): there is no function missing"},
      {"float4 f(uniform bool a) : COLOR0 { return a; }\ntechnique T { pass { PixelShader = compile ps_2_0 f(); } }",
       "shader\\bad.fx(2): f takes no 0 uniform arguments"},
      {"technique T { pass { Frobnicate = 1; } }", "shader\\bad.fx(1): unknown state Frobnicate"},
      {"technique T { pass { SrcBlend = Sideways; } }", "shader\\bad.fx(1): SrcBlend takes no value Sideways"},
      {"float4x4 m;\ntechnique T { pass { Texture[0] = <m>; } }", "shader\\bad.fx(2): Texture cannot take m"},
      {"float f = sampler_state { MinFilter = Point; };", "shader\\bad.fx(1): f is no sampler"},
      {"#include \"x.fxh\"", "shader\\bad.fx(1): cannot open \"x.fxh\": effects are compiled without include files"},
      {"float4 f() : COLOR0 { return f(); }\ntechnique T { pass { PixelShader = compile ps_2_0 f(); } }",
       "shader\\bad.fx(2): Linking fragment stage: Recursion detected"},
      {"float4 f(uniform float x) : COLOR0 { return x; }\nfloat Gain;\n"
       "technique T { pass { PixelShader = compile ps_2_0 f(Gain); } }",
       "shader\\bad.fx(3): the arguments of compile must be literal values or constants"},
      {"float Fade;\nstatic const int U = Fade;\nfloat U = Fade * 2;\nfloat4 f() : COLOR0 { return U; }\n"
       "technique T { pass { PixelShader = compile ps_2_0 f(); } }",
       "shader\\bad.fx(3): U is declared twice"},
      {"technique T { pass { PixelShader = asm {\n ps_2_0\n\n mov oC0, x0\n }; } }",
       "shader\\bad.fx(4): expected register type"},
      {"technique T { pass {\n VertexShader = asm { ps_2_0 mov oC0, c0 }; } }",
       "shader\\bad.fx(2): the assembly is a shader of the other stage"},
      // The assembler's own preprocessor meets what a macro spells: it reads no file, and keeps to the lines.
      {"#define H #\ntechnique T { pass { PixelShader = asm {\n ps_2_0\n H include \"/dev/null\"\n }; } }",
       "cannot open \"/dev/null\": effects are compiled without include files"},
      {"#define H #\ntechnique T { pass { PixelShader = asm {\n ps_2_0\n H line 2147483647\n mov oC0, x0\n }; } }",
       "shader\\bad.fx(2): expected register type"},
      {"int Index;\npixelshader P[2] = {NULL, NULL};\ntechnique T { pass {\n VertexShader = (P[Index]); } }",
       "shader\\bad.fx(4): VertexShader chooses an element only from an array of its own stage's shaders"},
      {"float4 Tint;\nfloat4 f() : COLOR0 { return Tint; }\ntechnique T { pass { PixelShader = compile ps_2_0 f();\n"
       "PixelShaderConstantF[0] = {1, 0, 0, 1}; } }",
       "shader\\bad.fx(4): PixelShaderConstantF sets registers of a shader that reads Tint, which the HLSL places in "
       "no register of its own"},
      // A parameter's initial value is built with the effect, from numbers and static constants only.
      {"float Fade;\nfloat4 Named[2] = {1, 2, 3, 4, float4(5, 6, 7, Fade * 2)};",
       "shader\\bad.fx(2): the initial value of Named names Fade, whose value is not known when the effect is built"},
      {"float4 Cast =\n (float4)1;", "shader\\bad.fx(2): the initial value of Cast is not one that the effect can"},
      {"float2x2 M = float2x2(1, 2, 3) * 2;", "(1): the initial value of M cannot be worked out: 3 values where 4"},
      {"float4 Tint = {1, 0.5};", "(1): Tint is given fewer values than it holds"},
      {"static const float3 V = 1;\nfloat4 Long = {V, 1, 2};",
       "(2): the initial value of Long cannot be worked out: 5 "},
      {"struct S { float4 a; int n; };\nS P[2] = {1, 2, 3, 4, 5};", "(2): P is given fewer values than it holds"},
      {"float3x3 M = float3x3(1, 2, 3, 4, 5, 6, 7, 8, 9) * float2(1, 2);", "(1): the initial value of M cannot be"},
      {"static const float3x3 B = 1;\nfloat3 M = B[1];", "(2): the initial value of M cannot be worked out: [1] of a"},
      // A vertex shader samples only at a level that it gives, and only from shader model 3 on.
      {"sampler2D S;\nfloat4 f(float4 p : POSITION) : POSITION {\n  return tex2Dlod(S, p) + tex2D(S, p.xy);\n}\n"
       "technique T { pass { VertexShader = compile vs_3_0 f(); } }",
       "shader\\bad.fx(3): a vertex shader samples textures only at a level that it gives"},
      {"sampler2D S;\nfloat4 f(float4 p : POSITION, uniform bool lod) : POSITION {\n  if (lod) return tex2Dlod(S, p);\n"
       "  return tex2D(S, p.xy);\n}\ntechnique T { pass { VertexShader = compile vs_3_0 f(false); } }",
       "shader\\bad.fx(4): a vertex shader samples textures only at a level that it gives"},
      {"sampler2D S;\nfloat4 g(float2 uv) { return tex2D(S, uv); }\n"
       "float4 f(float4 p : POSITION) : POSITION { return tex2Dlod(S, p) + g(p.xy); }\n"
       "technique T { pass { VertexShader = compile vs_3_0 f(); } }",
       "shader\\bad.fx(2): a vertex shader samples textures only at a level that it gives"},
      {"sampler2D S;\nfloat4 f(float4 p : POSITION) : POSITION { return tex2Dbias(S, p); }\n"
       "technique T { pass { VertexShader = compile vs_3_0 f(); } }",
       "shader\\bad.fx(2): a vertex shader samples textures only at a level that it gives"},
      {"sampler2D S;\nfloat4 f(float4 p : POSITION) : POSITION { return tex2Dgrad(S, p.xy, p.xy, p.xy); }\n"
       "technique T { pass { VertexShader = compile vs_3_0 f(); } }",
       "shader\\bad.fx(2): a vertex shader samples textures only at a level that it gives"},
      {"sampler2D S;\nfloat4 f(float4 p : POSITION) : POSITION { return tex2Dlod(S, p); }\n"
       "technique T { pass {\n VertexShader = compile vs_2_0 f(); } }",
       "shader\\bad.fx(4): a vertex shader samples textures only from shader model 3 on"},
      {"sampler2D S : register(s4);\nfloat4 f(float4 p : POSITION) : POSITION { return tex2Dlod(S, p); }\n"
       "technique T { pass { VertexShader = compile vs_3_0 f(); } }",
       "shader\\bad.fx(3): the shader reads more samplers than the stage has"},
      {"struct S { float4 a; } P : register(s1);", "(1): P is a structure, which no sampler register holds"},
      {"struct S { float4 a; float4x4 m; } P[8] : register(c220);", "(1): P does not fit in the registers from c220"},
      // Later faults name the lines as #line numbers them, and the file that it names.
      {"#line 40\nfloat4 f() : COLOR0 {\n  return undefined_thing;\n}\n"
       "technique T { pass { PixelShader = compile ps_2_0 f(); } }",
       "shader\\bad.fx(41): 'undefined_thing' : unknown variable"},
      {"#define BASE 7\n#line BASE \"common.fxh\"\n\ntechnique T { pass { Frobnicate = 1; } }",
       "common.fxh(8): unknown state Frobnicate"},
      {"#line 10 \"a\\\\b.fxh\"\n#line 20\n#error here", "a\\b.fxh(20): #error here"},
      {"#if 0\n#line 50\n#endif\n#error here", "shader\\bad.fx(4): #error here"},
      {"\n#line x", "shader\\bad.fx(2): #line takes a line number"},
      // A control character in a file name that #line gives does not break the log's line.
      {"#line 3 \"a\x01\x1b[2Jb\"\n#error here", "a  [2Jb(3): #error here"},
  };
  for (const auto& c : cases) {
    const auto result = load_source_effect(c.source, "shader\\bad.fx");
    // The assertion ends the test at the first source that is accepted, because
    // std::get<std::string> below would throw on a Description.
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.source;
    const std::string& line = std::get<std::string>(result);
    EXPECT_THAT(line, HasSubstr(c.expected)) << c.source;
    // A message has to fit on one line of a log, so a line feed counts as a fault here just as any
    // other control character does. The cast matters where char is signed: a byte such as 0xE9
    // would be -23 there, and would pass for a control character.
    EXPECT_FALSE(std::ranges::any_of(line, [](char c) { return static_cast<unsigned char>(c) < 0x20; })) << line;
  }
}

}  // namespace
}  // namespace gfx::effect::hlsl

namespace gfx::effect::hlsl {
namespace {

TEST(SourceEffect, TakesTruncatedAndHostileSourcesWithoutHarm) {
  // Cut at the end of every line, each a file that stops short of what it started.
  for (size_t end = effect.find('\n'); end != std::string_view::npos; end = effect.find('\n', end + 1))
    load_source_effect(effect.substr(0, end), "cut.fx");

  // S0 holds 64 matrices of 16 words, 1024 words in all, and each of the 40 structures around it
  // multiplies that by 64. S40 would thus take 2^250 words, far beyond what a 64-bit size can
  // hold, although its source is only a few lines long. A size that is multiplied without a limit
  // would wrap round to something small.
  std::string nested_structs;
  for (int i = 0; i < 40; ++i) nested_structs += fmt::format("struct S{} {{ S{} a[64]; }};\n", i + 1, i);
  const std::string hostile[] = {
      "struct S0 { float4x4 m[64]; };\n" + nested_structs + "S40 huge;",
      "struct S { S s; };\nS loop;",
      "float4 f(float4 p : POSITION) : POSITION { return p; }\n"
      "technique T { pass { VertexShader = compile vs_2_0 f(); PixelShader = compile vs_2_0 f(); } }",
      "technique T { pass { VertexShader = compile fx_2_0 f(); } }",
      "float4 f(float4 p : POSITION, float4 q : POSITION) : POSITION { return p; }\n"
      "technique T { pass { VertexShader = compile vs_2_0 f(); } }",
      std::string(3000, '{'),
      // Postfix steps of what cannot be assigned.
      "float4 f() : COLOR0 { return x++; }\ntechnique T { pass { PixelShader = compile ps_2_0 f(); } }",
      "float4 f() : COLOR0 { float y = 1; return (y + 1)--; }\ntechnique T { pass { PixelShader = compile ps_2_0 f(); "
      "} }",
      "float4 f() : COLOR0 { return 3++4; }\ntechnique T { pass { PixelShader = compile ps_2_0 f(); } }",
      "float4 f() : COLOR0 { return " + std::string(100'000, '(') + "1" + std::string(100'000, ')') +
          "; }\ntechnique T { pass { PixelShader = compile ps_2_0 f(); } }",
      "float4 f() : COLOR0 { return " + std::string(100'000, '-') +
          "1; }\n"
          "technique T { pass { PixelShader = compile ps_2_0 f(); } }",
      [] {
        // Each if is the body of the one before it, so the statements nest 20,000 deep without a
        // single bracket. A limit that counts only braces or parentheses would not notice this.
        std::string chain;
        for (int i = 0; i < 20'000; ++i) chain += "if (true) ";
        return "float4 f() : COLOR0 { " + chain +
               "return 1; return 0; }\n"
               "technique T { pass { PixelShader = compile ps_2_0 f(); } }";
      }(),
      std::string("\0\xFF\xFE", 3),
      // An initialiser that would work out a large constant many times over.
      [] {
        // The list comes to 4096 * 16 = 65,536 zeros, exactly what the array of matrices holds, so
        // it is not refused for a wrong number of values. The sum then names Big 501 times, and
        // working it out would read nearly 33 million components from a source of modest size.
        std::string zeros = "0", sum = "Big";
        for (int i = 1; i < 4096 * 16; ++i) zeros += ",0";
        for (int i = 0; i < 500; ++i) sum += " + Big";
        return "static const float4x4 Big[4096] = {" + zeros + "};\nfloat4x4 P[4096] = " + sum + ";";
      }(),
      // State expressions too long and too deep to work out.
      [] {
        // This expression is long but flat, with 100,001 terms, while the next one is short but
        // deep. They press on different limits: the amount of work, and the nesting.
        std::string sum = "1";
        for (int i = 0; i < 100'000; ++i) sum += " + 1";
        return "technique T { pass { FogStart = " + sum + "; } }";
      }(),
      [] {
        std::string chain = "0";
        // Each round makes the chain so far the condition of a new conditional, so that it ends up
        // 100 levels deep. The factor f is a parameter, which makes the whole value depend on
        // something that is known only at run time.
        for (int i = 0; i < 100; ++i) chain = "(" + chain + " ? 1 : 2)";
        return "float f;\ntechnique T { pass { FogStart = f * " + chain + "; } }";
      }(),
  };
  // Every one of these sources has to be refused with a message; being accepted is a failure too,
  // unlike for the cut sources above, whose results are ignored because some prefixes are valid
  // effects. Only the first 80 characters are printed, since some sources run to 200,000 and more.
  for (const std::string& source : hostile) {
    const auto result = load_source_effect(source, "hostile.fx");
    EXPECT_TRUE(std::holds_alternative<std::string>(result)) << source.substr(0, 80);
  }
}

}  // namespace
}  // namespace gfx::effect::hlsl

namespace gfx::effect::hlsl {
namespace {

// Reads a sample effect from the directory that the build gives as SAMPLE_EFFECTS, in binary mode
// so that its line ends reach the reader unchanged. A source that is refused is recorded as a
// failure and yields an empty Description, so the caller carries on; its later lookups with at()
// then throw instead of reading past the end.
Description sample_effect(const char* name) {
  std::ifstream in(std::filesystem::path(SAMPLE_EFFECTS) / name, std::ios::binary);
  const std::string source{std::istreambuf_iterator<char>(in), {}};
  auto result = load_source_effect(source, name);
  if (auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << *error;
  return std::holds_alternative<Description>(result) ? std::get<Description>(std::move(result)) : Description{};
}

struct Expected {
  const char* name;
  ParameterType type;
  uint32_t bytes;  // 0 for objects
};

// Technique names have to match in full and in order, while the parameters need only be present,
// in any order and among others. The function returns void because ASSERT_NE leaves it with a
// plain return: the first missing parameter ends the checks of this effect, GLSL included, but not
// the test that called.
void expect_interface(const Description& effect, std::vector<std::string> techniques,
                      std::initializer_list<Expected> parameters) {
  std::vector<std::string> names;
  for (const Technique& technique : effect.techniques) names.push_back(technique.name);
  EXPECT_EQ(names, techniques);
  for (const Expected& expected : parameters) {
    const auto found = std::ranges::find(effect.parameters, expected.name, &Parameter::name);
    ASSERT_NE(found, effect.parameters.end()) << expected.name;
    EXPECT_EQ(found->type, expected.type) << expected.name;
    if (expected.bytes) {
      // words() covers all elements of an array, at four bytes a word. An entry of 0 bytes skips
      // the check, as textures have no size worth comparing.
      EXPECT_EQ(found->words() * 4, expected.bytes) << expected.name;
    }
  }
  for (const Shader& shader : effect.shaders) EXPECT_EQ(glsl_problems(shader), "");
}

constexpr ParameterType Float = ParameterType::Float, Bool = ParameterType::Bool, Texture = ParameterType::Texture;

TEST(SampleEffects, OfferTheFieldsTechniquesAndParameters) {
  // The sizes of the two structures fix the layout in which a program hands them over as raw
  // bytes. LightObj takes 832 bytes, which is 8 lights of 26 words, and Material takes 68 bytes,
  // which is 17 words.
  const Description field = sample_effect("NormalMap.fx");
  expect_interface(
      field,
      {"DefaultMap", "DefaultMap2", "NormalMap", "ParallaxMap", "ReflectMap", "WaterMap", "UnderMap", "WaterUnderMap"},
      {{"mP", Float, 64},
       {"mWV", Float, 64},
       {"vEyePos", Float, 16},
       {"AmbientColor", Float, 16},
       {"LightObj", ParameterType::Void, 832},
       {"Material", ParameterType::Void, 68},
       {"LightSpecular", Float, 16},
       {"Power", Float, 4},
       {"vFog", Float, 16},
       {"DecaleTex", Texture, 0},
       {"mTex0", Float, 64},
       {"mTex1", Float, 64},
       {"NormalMap", Texture, 0},
       {"WaterWave", Float, 4},
       {"ReflectMap", Texture, 0},
       {"Aspect", Float, 4},
       {"ReflectEnable", Bool, 4},
       {"CubeMap", Texture, 0},
       {"CubeEnable", Bool, 4},
       {"UnderMap", Texture, 0},
       {"UnderWave", Float, 4},
       {"HeightScale", Float, 4}});
  // One vertex shader for the relief techniques, a pixel shader for each kind of relief and one for each default.
  EXPECT_EQ(field.shaders.size(), 9u);
  for (const Technique& technique : field.techniques) EXPECT_EQ(technique.passes.size(), 1u) << technique.name;

  const Description shadow = sample_effect("ShadowMap.fx");
  expect_interface(shadow, {"RenderShadowScene"},
                   {{"mP", Float, 64},
                    {"mWVP", Float, 64},
                    {"mWV", Float, 64},
                    {"mLVP", Float, 64},
                    {"mTex0", Float, 64},
                    {"SceneTex", Texture, 0},
                    {"ShadowTex", Texture, 0},
                    {"TexSize", Float, 4},
                    {"Bias", Float, 4},
                    {"LightAmbient", Float, 4}});
  EXPECT_EQ(shadow.techniques.at(0).passes.size(), 2u);

  const Description transition = sample_effect("transition.fx");
  expect_interface(transition, {"universal"}, {{"Smooth", Float, 4}});
}

}  // namespace
}  // namespace gfx::effect::hlsl

#include "platform/gfx/effect/preshader_run.h"

namespace gfx::effect::hlsl {
namespace {

constexpr std::string_view framework = R"(
struct Lamp { float4 Diffuse; float Range; };
Lamp Lamps[2] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
struct { float2 Offset; bool On; } Inline = {0.5, -0.5, true};
const float Gain = 2;
static const float Third = 3; static const float Sixth = Third * 2;
float Fade = 0.25; static const int Unknown = Fade;
float4 Tint = {0.5, 0.25, 1, 2};
row_major float2x3 Rows = {1, 2, 3, 4, 5, 6};
float2x3 Columns = {1, 2, 3, 4, 5, 6};
int Count = 5;
bool Flag = true;
float4x4 mTex; float Worked = Third * 2 + 0.5; int2 Pair = float2(1, Third) / 2;
sampler2D Staged : register(s1) : register(ps_3_0, s2);
float4 Shade() : COLOR0 { return Gain * Inline.Offset.xyxy + tex2D(Staged, Inline.Offset); }
technique T { pass P {
  FogColor = <Lamps[1].Diffuse>;
  FogStart = Lamps[0].Range;
  TextureTransform[2] = <mTex>; FogEnd = Third;
  PixelShader = compile ps_2_0 Shade();
} }
)";

TEST(SourceEffect, ReadsMembersInlineStructuresAndConstantsAsParameters) {
  const Description description = read_source_effect(framework);
  const auto& states = description.techniques.at(0).passes.at(0).states;
  // A reference holds the index of the parameter and then a path into it. {1, 0} is element 1 and
  // its member 0, Diffuse; the next one, {0, 1}, is element 0 and its member 1, Range.
  EXPECT_EQ(std::get<ParameterReference>(states[0].value), (ParameterReference{0, {1, 0}}));
  EXPECT_EQ(std::get<ParameterReference>(states[1].value), (ParameterReference{0, {0, 1}}));
  EXPECT_EQ(states[2].operation, 18u);  // the transform of stage 2, as Direct3D numbers it
  // Third is static and so is no parameter that a state could refer to; its value 3 is put into
  // the state as a constant.
  EXPECT_THAT(std::get<StateConstant>(states[3].value).words, ElementsAre(bits(3)));  // a static constant

  const Parameter& inline_struct = description.parameters[1];
  EXPECT_EQ(inline_struct.name, "Inline");
  EXPECT_EQ(inline_struct.parameter_class, ParameterClass::Struct);
  ASSERT_EQ(inline_struct.members.size(), 2u);
  EXPECT_EQ(inline_struct.members[1].type, ParameterType::Bool);
  EXPECT_THAT(inline_struct.value, ElementsAre(bits(0.5f), bits(-0.5f), 1));

  // An initialiser of numbers and static constants is worked out.
  const auto value_of = [&](std::string_view name) {
    // The name has to be that of a parameter, since the iterator is dereferenced without a
    // comparison with the end.
    return std::ranges::find(description.parameters, name, &Parameter::name)->value;
  };
  EXPECT_THAT(value_of("Worked"), ElementsAre(bits(6.5f)));
  EXPECT_THAT(value_of("Pair"), ElementsAre(0, 1));  // 0.5 and 1.5, towards zero

  // A const global that is not static is a parameter, and the shader reads it as one.
  EXPECT_EQ(description.parameters[2].name, "Gain");
  EXPECT_EQ(std::ranges::count(description.parameters, "Third", &Parameter::name), 0);
  const Shader& shader = description.shaders.at(0);
  EXPECT_EQ(glsl_problems(shader), "");
  std::vector<int> read;
  for (const UniformBinding& binding : shader.uniforms) read.push_back(binding.source.parameter);
  // Parameter 1 is Inline and 2 is Gain. A shader that had the initial value of the const Gain
  // built in would miss the 2.
  EXPECT_THAT(read, testing::IsSupersetOf({1, 2}));
  ASSERT_EQ(shader.samplers.size(), 1u);
  // Staged names s1 for any stage and s2 under ps_3_0. Shade is compiled as ps_2_0 and still gets
  // 2: the register given for pixel shaders wins over the general one, even where the model
  // differs.
  EXPECT_EQ(shader.samplers[0].sampler, 2u);  // the pixel shaders' own register
}

TEST(SourceEffect, WorksOutInitialValuesOfMatricesArraysAndStructures) {
  constexpr std::string_view constants =
      "static const float3 V = float3(0, 1, 2);\n"
      "static const float3x3 Big = float3x3(1, 2, 3, 4, 5, 6, 7, 8, 9);\n";
  // The words are in storage order, after any conversion. For M as a column-major matrix, doubling
  // gives the rows (2, 4) and (6, 8), stored as 2, 6, 4, 8. saturate(Big) is 1 throughout, so
  // subtracting Big leaves 0 down to -8. In the structure, V.z + 1.5 is 3.5, which the int member
  // cuts to 3; the comma after the last value is allowed.
  const struct {
    const char* declaration;
    std::vector<uint32_t> words;
  } cases[] = {
      {"row_major float2x2 M = float2x2(1, 2, 3, 4) * 2;", {bits(2), bits(4), bits(6), bits(8)}},
      {"float2x2 M = float2x2(1, 2, 3, 4) * 2;", {bits(2), bits(6), bits(4), bits(8)}},  // column by column
      {"row_major float3x3 M = saturate(Big) - Big;",
       {bits(0), bits(-1), bits(-2), bits(-3), bits(-4), bits(-5), bits(-6), bits(-7), bits(-8)}},
      {"row_major float2x2 M = 0.5;", {bits(0.5f), bits(0.5f), bits(0.5f), bits(0.5f)}},
      {"float3 M[2] = { float3(1, 0, 0), V * 2 };", {bits(1), bits(0), bits(0), bits(0), bits(2), bits(4)}},
      {"struct { float4 Color; int Count; } M = { float4(V, 1) * 0.5, V.z + 1.5, };",
       {bits(0), bits(0.5f), bits(1), bits(0.5f), 3}},
  };
  for (const auto& c : cases) {
    const Description description = read_source_effect(fmt::format("{}{}", constants, c.declaration));
    // The two constants in front of the declaration are static, so M is the only parameter.
    ASSERT_EQ(description.parameters.size(), 1u) << c.declaration;
    EXPECT_EQ(description.parameters[0].value, c.words) << c.declaration;
  }
}

TEST(SourceEffect, CompilesAFunctionOnceForEachShaderModel) {
  const Description description = read_source_effect(
      "float4 f() : COLOR0 { return 1; }\n"
      "technique T { pass { PixelShader = compile ps_2_0 f(); } pass { PixelShader = compile PS_3_0 f(); } }");
  // The function and its arguments are the same in both passes, so the model alone keeps the two
  // shaders apart. The target may be written in capitals.
  ASSERT_EQ(description.shaders.size(), 2u);
  EXPECT_EQ(description.shaders[0].major, 2);
  EXPECT_EQ(description.shaders[1].major, 3);
}

TEST(SourceEffect, PacksMatricesAsThePragmaSays) {
  const Description description = read_source_effect(
      "float4x4 Before;\n#pragma pack_matrix(row_major)\nfloat4x4 After;\ncolumn_major float4x4 Said;\n"
      "struct S { float2x2 m; } Member;\n#pragma pack_matrix(column_major)\nfloat4x4 Back;");
  std::vector<ParameterClass> classes;
  // For a structure the packing is a matter of its members, as its own class is Struct, so the
  // first member's class is taken instead.
  for (const Parameter& parameter : description.parameters)
    classes.push_back(parameter.members.empty() ? parameter.parameter_class : parameter.members[0].parameter_class);
  EXPECT_THAT(classes,
              ElementsAre(ParameterClass::MatrixColumns, ParameterClass::MatrixRows, ParameterClass::MatrixColumns,
                          ParameterClass::MatrixRows, ParameterClass::MatrixColumns));
}

/// The value that a state's expression works out from the parameters' initial values.
std::vector<float> worked_out(const std::string& state, const std::string& expression) {
  const Description description =
      read_source_effect(fmt::format("{}technique E {{ pass {{ {} = {}; }} }}", framework, state, expression));
  // Index 1 is technique E, appended after the framework's own T. If its state holds anything but
  // an expression, the result is empty, which fails the size check in the calling test.
  const auto& assignment = description.techniques.at(1).passes.at(0).states.at(0);
  const auto* program = std::get_if<StateExpression>(&assignment.value);
  if (!program) return {};
  std::vector<std::vector<uint32_t>> words;
  // One list of words for each parameter, in the order of the description, so that the place in
  // the list is the parameter's index.
  for (const Parameter& parameter : description.parameters) words.push_back(parameter.value);
  std::vector<float> outputs;
  run_preshader(program->program, description, words, outputs);
  return outputs;
}

// Some rows worked out: 0.25 * 255 + 2 - 1 is 64.75, with no rounding although AlphaRef is an
// integer state; 10 / 2 + 3 is 8; and dot gives 0.5 * 2 + 0.25 * 4 = 2, to which saturate(2) adds
// 1 and abs(-0.5) adds 0.5. floor(-1.5) goes down to -2, while int(-2.5) goes towards zero, also
// to -2. For LightAmbient the scalar 0.5 is spread over all four components.
TEST(SourceEffect, WorksOutTheExpressionsOfStatesFromTheParameters) {
  const struct {
    const char *state, *expression;
    std::vector<float> expected;
  } cases[] = {
      {"AlphaBlendEnable", "Fade < 1", {1}},
      {"AlphaBlendEnable", "!(Fade >= 1) && Flag", {1}},
      {"ZEnable", "Fade == 0.25 || Count != 5", {1}},
      {"ZEnable", "Count > 5", {0}},
      {"AlphaRef", "Fade * 255 + Gain - 1", {64.75f}},
      {"FogEnd", "Lamps[1].Range / Gain + Third", {8}},
      {"FogEnd", "Sixth * 2", {12}},
      {"FogStart", "max(Tint.y, Tint[0]) * -2", {-1}},
      {"FogDensity", "Inline.On ? Rows[1].z : Columns[1].z", {6}},
      {"FogDensity", "dot(Tint.xy, float2(2, 4)) + saturate(Tint.w) + abs(Inline.Offset.y)", {3.5f}},
      {"FogDensity",
       "lerp(Tint.x, Tint.w, 0.5) + pow(2, 3) + sqrt(16) + floor(-1.5) + int(-2.5) + frac(1.25)",
       {1.25f + 8 + 4 - 2 - 2 + 0.25f}},
      {"SrcBlend", "Flag ? SrcAlpha : One", {5}},
      {"LightDiffuse[0]", "Tint.wzyx * Gain", {4, 2, 0.5f, 1}},
      {"LightAmbient[0]", "Fade * 2", {0.5f, 0.5f, 0.5f, 0.5f}},
      {"FogColor", "float4(Inline.Offset, Lamps[0].Diffuse.zw)", {0.5f, -0.5f, 3, 4}},
  };
  for (const auto& c : cases) {
    const std::vector<float> outputs = worked_out(c.state, c.expression);
    // The program may give more outputs than a row lists, so only the leading ones are compared.
    // The assertion also keeps the indexing below within bounds.
    ASSERT_GE(outputs.size(), c.expected.size()) << c.expression;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(outputs[i], c.expected[i]) << c.expression;
  }
}

TEST(SourceEffect, RefusesExpressionsThatItCannotWorkOut) {
  // Unknown is declared in the framework, but as a static whose initialiser reads the parameter
  // Fade. It is thus neither a parameter nor a constant, and is refused just like a name that does
  // not exist. Lamps has two elements, so index 2 is the first one outside it.
  const struct {
    const char *state, *expression, *reason;
  } cases[] = {
      {"FogStart", "Missing * 2", "there is no parameter Missing"},
      {"FogStart", "Unknown * 2", "there is no parameter Unknown"},
      {"FogStart", "Lamps.Range", "Lamps is an array"},
      {"FogStart", "Lamps[2].Range", "Lamps has no element 2"},
      {"FogStart", "Lamps[0].Size", "Lamps has no member Size"},
      {"FogStart", "noise(Fade)", "cannot call noise"},
      {"FogStart", "mTex * 2", "takes no matrix"},
      {"FogStart", "Tint.q", "no member q"},
      {"VertexShader", "Flag ? 1 : 2", "takes no expression"},
      {"FogStart", "Fade +", "the value of FogStart should follow"},
  };
  for (const auto& c : cases) {
    const auto result = load_source_effect(
        fmt::format("{}technique E {{ pass {{\n{} = {}; }} }}", framework, c.state, c.expression), "e.fx");
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.expression;
    EXPECT_THAT(std::get<std::string>(result), HasSubstr(c.reason)) << c.expression;
    EXPECT_THAT(std::get<std::string>(result), HasSubstr("e.fx(23)")) << c.expression;
  }
}

}  // namespace
}  // namespace gfx::effect::hlsl

namespace gfx::effect::hlsl {
namespace {

/// As the effect compiler does, the check passes over what a literal argument of `compile` or a static constant
/// rules out.
TEST(SourceEffect, AVertexShaderSamplesWithoutALevelOnlyWhereItNeverRuns) {
  // Three ways in which the sampling without a level drops out: a literal argument of true makes
  // the return before it certain, a static constant settles the conditional, and g is never
  // called. The first and the third have counterparts among the faults above, where f(false)
  // reaches the sample and where f does call g, and both are refused there.
  const std::string_view sources[] = {
      "sampler2D S;\nfloat4 f(float4 p : POSITION, uniform bool lod) : POSITION {\n  if (lod) return tex2Dlod(S, p);\n"
      "  return tex2D(S, p.xy);\n}\ntechnique T { pass { VertexShader = compile vs_3_0 f(true); } }",
      "sampler2D S;\nstatic const bool lod = true;\nfloat4 f(float4 p : POSITION) : POSITION {\n"
      "  return lod ? tex2Dlod(S, p) : tex2D(S, p.xy);\n}\ntechnique T { pass { VertexShader = compile vs_3_0 f(); } }",
      "sampler2D S;\nfloat4 g(float2 uv) { return tex2D(S, uv); }\nfloat4 f(float4 p : POSITION) : POSITION {\n"
      "  return tex2Dlod(S, p);\n}\ntechnique T { pass { VertexShader = compile vs_3_0 f(); } }",
  };
  for (std::string_view source : sources) {
    const auto result = load_source_effect(source, "shader\\good.fx");
    EXPECT_TRUE(std::holds_alternative<Description>(result))
        << source << "\n"
        << (std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : "");
  }
}

}  // namespace
}  // namespace gfx::effect::hlsl

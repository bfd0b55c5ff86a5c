#include "platform/gfx/effect/effect.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstring>
#include <limits>

#include "formats/effect_writer.h"
#include "formats/shader_assembler.h"
#include "platform/gfx/effect/compiled_reader.h"
#include "platform/gfx/effect/picture_fixture.h"
#include "platform/gfx/effect/preshader_run.h"
#include "platform/gfx/effect/states.h"
#include "platform/support/gfx_test.h"

namespace gfx::effect {
namespace {

using formats::ShaderConstant;
using platform::Result;

uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

Parameter number(std::string name, ParameterType type, ParameterClass parameter_class, uint32_t rows, uint32_t columns,
                 std::vector<uint32_t> value = {}) {
  Parameter parameter{.name = std::move(name),
                      .type = type,
                      .parameter_class = parameter_class,
                      .rows = rows,
                      .columns = columns,
                      .value = std::move(value)};
  parameter.value.resize(parameter.words());
  return parameter;
}

StateAssignment render(std::string_view name, uint32_t value) {
  const StateInfo* info = state_named(name);
  return {.state_class = info->state_class, .operation = info->operation, .value = StateConstant{.words = {value}}};
}

enum Parameters { Matrix, Tint, Opaque, Picture, Sampler };

/// "Moved" draws through both shaders, "Flat" through the pixel shader over the device's own vertex work; the first
/// pass of "Twice" assigns a shader constant too, the second no shaders.
formats::CompiledEffect picture_effect() {
  formats::CompiledEffect effect;
  const Parameter picture = picture_parameter();
  const Parameter sampler =
      picture_sampler({{.state_class = StateClass::Texture, .value = ParameterReference{Picture}}});
  effect.parameters = {
      number("mWVP", ParameterType::Float, ParameterClass::MatrixColumns, 4, 4),
      number("Tint", ParameterType::Float, ParameterClass::Vector, 1, 4, {bits(1), bits(0.5f), bits(0.25f), bits(1)}),
      number("Opaque", ParameterType::Bool, ParameterClass::Scalar, 1, 1, {1}), picture, sampler};
  effect.shaders = {
      formats::assemble_shader(
          moving_shader, {{.name = "mWVP", .count = 4, .parameter_class = ParameterClass::MatrixColumns, .rows = 4}}),
      formats::assemble_shader(tinting_shader, {{.name = "Tint"},
                                                {.name = "Opaque",
                                                 .first = 1,
                                                 .parameter_class = ParameterClass::Scalar,
                                                 .type = ParameterType::Bool,
                                                 .columns = 1},
                                                {.name = "PictureSampler",
                                                 .registers = ShaderConstant::Registers::Sampler,
                                                 .parameter_class = ParameterClass::Object,
                                                 .type = ParameterType::Sampler2D}})};
  const StateAssignment vertex{.state_class = StateClass::VertexShader, .value = ShaderReference{0}};
  const StateAssignment pixel{.state_class = StateClass::PixelShader, .value = ShaderReference{1}};
  // c1, which the parameter "Opaque" fills too.
  const StateAssignment alpha_constant{.state_class = StateClass::PixelShaderConstant,
                                       .operation = uint32_t(ConstantFile::Float),
                                       .index = 1,
                                       .value = StateConstant{.type = ParameterType::Float, .words = {bits(0.25f)}}};
  effect.techniques = {
      {.name = "Moved",
       .passes = {{.name = "P0",
                   .states = {vertex, pixel, render("ZEnable", 0), render("TextureFactor", 0x12345678)}}}},
      {.name = "Flat", .passes = {{.name = "P0", .states = {pixel, render("AlphaBlendEnable", 1)}}}},
      {.name = "Twice",
       .passes = {{.name = "P0", .states = {vertex, pixel, alpha_constant}},
                  {.name = "P1", .states = {render("ZEnable", 0)}}}}};
  return effect;
}

std::shared_ptr<const Description> described(const formats::CompiledEffect& effect) {
  auto read = read_compiled_effect(formats::write_compiled_effect(effect));
  if (auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
  return std::make_shared<Description>(std::get_if<Description>(&read) ? std::get<Description>(read) : Description{});
}

class EffectRuntime : public GfxTest {
 protected:
  void SetUp() override { effect.set_texture("Picture", texture_of({2, 1}, {red, green})); }

  /// Draws with every pass of the technique.
  void run(std::string_view technique, gfx::VertexView strip) {
    ASSERT_EQ(effect.set_technique(technique), Result::Ok);
    uint32_t passes = 0;
    ASSERT_EQ(effect.begin(state, &passes), Result::Ok);
    for (uint32_t pass = 0; pass < passes; ++pass) {
      effect.begin_pass(pass);
      draw(strip);
      effect.end_pass();
    }
    effect.end();
  }

  Effect effect{described(picture_effect())};
};

TEST_F(EffectRuntime, DrawsWhatItsShadersComputeWithMatricesAsSetMatrixGivesThem) {
  // Moved right by half the screen, the left half of the picture covers the right half of the screen.
  effect.set_matrix("mWVP", math::Matrix::translation({1, 0, 0}));
  run("Moved", wall(0.5f));
  EXPECT_EQ(pixel(4, 8), argb::black);
  EXPECT_TRUE(SameColor(pixel(12, 8), red));

  clear();
  effect.set_matrix("mWVP", math::Matrix::identity());
  effect.set_vector("Tint", {0, 1, 1, 1});
  run("Moved", wall(0.5f));
  EXPECT_EQ(pixel(4, 8), argb::black);
  EXPECT_TRUE(SameColor(pixel(12, 8), green));
}

TEST_F(EffectRuntime, APixelShaderRunsOverTheDevicesOwnVertexWork) {
  state.blend.color = alpha_blending;
  run("Flat", quad(whole));
  EXPECT_TRUE(SameColor(pixel(4, 8), red));
  EXPECT_TRUE(SameColor(pixel(12, 8), 0xFF008000));
  EXPECT_FALSE(state.blend.enabled);

  // A bool reaches a float register as 0 or 1: here the alpha, which the pass's blending takes.
  clear(blue);
  effect.set_bool("Opaque", false);
  run("Flat", quad(whole));
  EXPECT_EQ(pixel(4, 8), blue);
}

TEST_F(EffectRuntime, PutsBackWhatItsPassesAssignedAtTheEnd) {
  const TexturePtr earlier = texture_of({1, 1}, {blue});
  state.textures[0] = earlier;
  ASSERT_EQ(effect.begin(state), Result::Ok);
  effect.begin_pass(0);
  EXPECT_FALSE(state.depth.test);
  EXPECT_EQ(state.texture_factor, 0x12345678u);
  EXPECT_NE(state.textures[0], earlier);
  EXPECT_TRUE(state.shaders);
  state.world = math::Matrix::translation({3, 0, 0});  // Not the effect's to put back.
  effect.end_pass();
  effect.end();
  EXPECT_TRUE(state.depth.test);
  EXPECT_EQ(state.texture_factor, argb::white);
  EXPECT_EQ(state.textures[0], earlier);
  EXPECT_FALSE(state.shaders);
  EXPECT_EQ(state.world, math::Matrix::translation({3, 0, 0}));
}

/// As on the device, what a pass set stays until the end: a later pass that assigns no shader keeps the earlier one's,
/// whose own constants cover what the earlier pass assigned to the same registers.
TEST_F(EffectRuntime, ALaterPassKeepsTheShadersOfAnEarlierOne) {
  effect.set_technique("Twice");
  effect.begin(state);
  effect.begin_pass(1);
  EXPECT_FALSE(state.shaders);
  effect.end_pass();
  effect.begin_pass(0);
  const ShaderPass first = state.shaders;
  ASSERT_TRUE(first.vertex_shader >= 0 && first.pixel_shader >= 0);
  constexpr size_t c1 = 4;
  EXPECT_EQ(first.pixel_constants->floats.at(c1), 0.25f);
  effect.end_pass();
  effect.begin_pass(1);
  EXPECT_EQ(state.shaders.vertex_shader, first.vertex_shader);
  EXPECT_EQ(state.shaders.pixel_shader, first.pixel_shader);
  EXPECT_EQ(state.shaders.pixel_constants->floats.at(c1), 1.0f);
  effect.end();
  EXPECT_FALSE(state.shaders);
}

TEST_F(EffectRuntime, ANewValueReachesTheDrawsAtCommitChanges) {
  effect.set_technique("Flat");
  effect.begin(state);
  effect.begin_pass(0);
  effect.set_vector("Tint", {0, 0, 1, 1});
  draw(quad({0, 0, 16, 8}));
  effect.commit_changes();
  draw(quad({0, 8, 16, 16}));
  effect.end_pass();
  effect.end();
  EXPECT_TRUE(SameColor(pixel(2, 2), red));
  EXPECT_EQ(pixel(2, 12), argb::black);
}

/// A shader that the driver refuses fails its effect's preparation with the driver's messages, wherever its pass lies,
/// and so does one that compiles on its own and fails only when its program links.
TEST_F(GfxTest, AnEffectWithAShaderThatTheDriverRefusesIsNotPrepared) {
  const auto effect_of = [](std::string_view second) {
    Varying color{.usage = Usage::Color, .index = 0, .components = 4, .name = "fx_out_COLOR0"};
    auto effect = std::make_shared<Description>();
    for (const std::string_view glsl :
         {std::string_view("void shader_main() { fx_out_COLOR0 = vec4(1.0); }\n"), second}) {
      effect->shaders.push_back({.glsl = std::string(glsl), .outputs = {color}});
      const StateAssignment shader{.state_class = StateClass::PixelShader,
                                   .value = ShaderReference{static_cast<int>(effect->shaders.size() - 1)}};
      effect->techniques.push_back({.name = "T", .passes = {{.name = "P", .states = {shader}}}});
    }
    return effect;
  };
  EXPECT_EQ(device->prepare_effect(effect_of("void shader_main() { fx_out_COLOR0 = vec4(0.5); }\n")), "");
  EXPECT_THAT(device->prepare_effect(effect_of("void shader_main() { fx_out_COLOR0 = undeclared; }\n")),
              testing::HasSubstr("undeclared"));
  EXPECT_THAT(device->prepare_effect(
                  effect_of("float never_defined();\nvoid shader_main() { fx_out_COLOR0 = vec4(never_defined()); }\n")),
              testing::HasSubstr("never_defined"));
}

/// Shaders of model 1 hand on their colours, coordinates and fog, and read their textures, as those of model 2 do.
TEST_F(GfxTest, ShadersOfTheFirstModelRunToo) {
  formats::CompiledEffect source = picture_effect();
  source.parameters.push_back(
      number("Colour", ParameterType::Float, ParameterClass::Vector, 1, 4, {bits(1), bits(0.5f), bits(1), bits(1)}));
  source.shaders = {
      formats::assemble_shader(
          "vs_1_1\ndcl_position v0\ndcl_texcoord0 v1\nm4x4 oPos, v0, c0\nmov oD0, c4\n"
          "mov oT0, v1\nmov oFog, c4.x\n",
          {{.name = "mWVP", .count = 4, .parameter_class = ParameterClass::MatrixColumns, .rows = 4},
           {.name = "Colour", .first = 4}}),
      formats::assemble_shader("ps_1_1\ntex t0\nmul r0, t0, v0\n", {{.name = "PictureSampler",
                                                                     .registers = ShaderConstant::Registers::Sampler,
                                                                     .parameter_class = ParameterClass::Object,
                                                                     .type = ParameterType::Sampler2D}})};
  Effect effect(described(source));
  effect.set_matrix("mWVP", math::Matrix::identity());
  effect.set_texture("Picture", texture_of({2, 1}, {red, green}));
  effect.begin(state);
  effect.begin_pass(0);
  draw(wall(0.5f));
  effect.end_pass();
  effect.end();
  EXPECT_TRUE(SameColor(pixel(4, 8), red));
  EXPECT_TRUE(SameColor(pixel(12, 8), 0xFF008000));
}

/// A structure's registers follow its members, element by element: the lights reach a shader through SetValue.
TEST_F(GfxTest, RecordsReachAShaderMemberByMember) {
  formats::CompiledEffect source;
  Parameter light{.name = "Light", .parameter_class = ParameterClass::Struct, .elements = 2};
  light.members = {number("Type", ParameterType::Int, ParameterClass::Scalar, 1, 1),
                   number("Diffuse", ParameterType::Float, ParameterClass::Vector, 1, 4)};
  light.value.resize(light.words());
  source.parameters = {light};
  // The second light's type, a whole number in a float register, scales its colour: 2 * (0, 0, 0.5).
  source.shaders = {
      formats::assemble_shader("ps_2_0\nmul r0, c3, c2.x\nmov oC0, r0\n", {{.name = "Light",
                                                                            .count = 4,
                                                                            .parameter_class = ParameterClass::Struct,
                                                                            .type = ParameterType::Void,
                                                                            .rows = 0,
                                                                            .columns = 0,
                                                                            .elements = 2}})};
  source.techniques = {
      {.name = "Lit",
       .passes = {{.name = "P0", .states = {{.state_class = StateClass::PixelShader, .value = ShaderReference{0}}}}}}};
  Effect effect(described(source));
  const std::array<uint32_t, 10> records{1, bits(1), 0, 0, bits(1), 2, 0, 0, bits(0.5f), bits(0.5f)};
  ASSERT_EQ(effect.set_value("Light", platform::object_bytes(records)), Result::Ok);
  effect.begin(state);
  effect.begin_pass(0);
  draw(quad(whole));
  effect.end_pass();
  effect.end();
  EXPECT_TRUE(SameColor(pixel(), blue));
}

/// Under a pass with only a vertex shader, the device's own pixel stages add the shader's second colour as the
/// specular highlight whenever SpecularEnable is on, lit or not.
TEST_F(GfxTest, TheDevicesPixelStagesAddAVertexShadersSpecularColour) {
  const StateInfo* specular = state_named("SpecularEnable");
  for (const auto& [enabled, expected] : {std::pair{1u, 0xFF808000u}, std::pair{0u, 0xFF800000u}}) {
    formats::CompiledEffect source;
    source.shaders = {
        formats::assemble_shader("vs_2_0\ndef c0, 0.5, 0, 0, 1\ndef c1, 0, 0.5, 0, 0\ndcl_position v0\n"
                                 "mov oPos, v0\nmov oD0, c0\nmov oD1, c1\n")};
    source.techniques = {{.name = "T",
                          .passes = {{.name = "P",
                                      .states = {{.state_class = StateClass::VertexShader, .value = ShaderReference{0}},
                                                 {.state_class = specular->state_class,
                                                  .operation = specular->operation,
                                                  .value = StateConstant{.words = {enabled}}}}}}}};
    Effect effect(described(source));
    state.lighting = false;
    effect.begin(state);
    effect.begin_pass(0);
    draw(wall(0.5f));
    effect.end();
    EXPECT_TRUE(SameColor(pixel(), expected)) << "SpecularEnable " << enabled;
  }
}

/// A texture parameter, and a sampler parameter that reads it with its states.
std::pair<Parameter, Parameter> sampled(std::string name, int texture, std::vector<StateAssignment> states) {
  Parameter picture = picture_parameter();
  picture.name = name;
  states.insert(states.begin(), {.state_class = StateClass::Texture, .value = ParameterReference{texture}});
  Parameter sampler = picture_sampler(std::move(states));
  sampler.name = name + "Sampler";
  return {picture, sampler};
}

ShaderConstant sampler_constant(std::string name, unsigned sampler) {
  return {.name = std::move(name),
          .registers = ShaderConstant::Registers::Sampler,
          .first = sampler,
          .parameter_class = ParameterClass::Object,
          .type = ParameterType::Sampler2D};
}

StateAssignment sampler_state(std::string_view name, uint32_t value) {
  const StateInfo* info = state_named(name);
  return {.state_class = info->state_class, .operation = info->operation, .value = StateConstant{.words = {value}}};
}

constexpr uint32_t clamp_address = 3;  // D3DTADDRESS_CLAMP

/// A pixel shader reads every one of the stage's sixteen samplers, the stages' and those beyond them.
TEST_F(GfxTest, APixelShaderReadsSamplersBeyondTheStages) {
  formats::CompiledEffect source;
  const auto [near, near_sampler] = sampled("Near", 0, {});
  const auto [far, far_sampler] = sampled("Far", 2, {sampler_state("AddressU", clamp_address)});
  source.parameters = {near, near_sampler, far, far_sampler};
  source.shaders = {formats::assemble_shader(
      "ps_2_0\ndcl t0\ndcl_2d s7\ndcl_2d s15\ntexld r0, t0, s7\ntexld r1, t0, s15\nadd r0, r0, r1\nmov oC0, r0\n",
      {sampler_constant("NearSampler", 7), sampler_constant("FarSampler", 15)})};
  source.techniques = {
      {.name = "T",
       .passes = {{.name = "P", .states = {{.state_class = StateClass::PixelShader, .value = ShaderReference{0}}}}}}};
  Effect effect(described(source));
  effect.set_texture("Near", texture_of({1, 1}, {red}));
  const TexturePtr blue_picture = texture_of({1, 1}, {blue});
  effect.set_texture("Far", blue_picture);
  const TexturePtr earlier = texture_of({1, 1}, {green});
  state.textures[15] = earlier;
  state.samplers[15].address_u = Address::Mirror;

  effect.begin(state);
  effect.begin_pass(0);
  draw(quad(whole));
  EXPECT_EQ(state.textures[15], blue_picture);
  EXPECT_EQ(state.samplers[15].address_u, Address::Clamp);
  effect.end();
  EXPECT_TRUE(SameColor(pixel(), 0xFFFF00FF));
  EXPECT_EQ(state.textures[15], earlier);
  EXPECT_EQ(state.samplers[15].address_u, Address::Mirror);
  EXPECT_EQ(state.textures[7], nullptr);
}

/// A vertex shader of model 3 reads a texel with `texldl` from a sampler of its own, set up with its sampler
/// parameter's states, and colours the wall with it over the device's own pixel stages.
TEST_F(GfxTest, AVertexShaderReadsItsOwnSamplers) {
  formats::CompiledEffect source;
  const auto [heights, heights_sampler] = sampled("Heights", 0, {sampler_state("AddressU", clamp_address)});
  source.parameters = {heights, heights_sampler, number("Where", ParameterType::Float, ParameterClass::Vector, 1, 4)};
  source.shaders = {
      formats::assemble_shader("vs_3_0\ndcl_position v0\ndcl_position o0\ndcl_color o1\ndcl_2d s0\n"
                               "texldl r0, c0, s0\nmov o0, v0\nmov o1, r0\n",
                               {sampler_constant("HeightsSampler", 0), {.name = "Where"}})};
  source.techniques = {
      {.name = "T",
       .passes = {{.name = "P", .states = {{.state_class = StateClass::VertexShader, .value = ShaderReference{0}}}}}}};
  Effect effect(described(source));
  effect.set_texture("Heights", texture_of({2, 1}, {red, green}));
  const TexturePtr earlier = texture_of({1, 1}, {blue});
  state.vertex_textures[0] = earlier;
  state.vertex_samplers[0].address_u = Address::Mirror;

  // Beyond the right edge, the clamped coordinates read the right texel, where wrapped ones would read the left.
  for (const auto& [u, expected] : {std::pair{0.25f, red}, std::pair{0.75f, green}, std::pair{1.25f, green}}) {
    clear();
    effect.set_vector("Where", {u, 0.5f, 0, 0});
    effect.begin(state);
    effect.begin_pass(0);
    draw(wall(0.5f));
    effect.end();
    EXPECT_TRUE(SameColor(pixel(), expected)) << u;
  }
  EXPECT_EQ(state.vertex_textures[0], earlier);
  EXPECT_EQ(state.vertex_samplers[0].address_u, Address::Mirror);
}

/// The words that each setter leaves, as D3DX keeps them.
TEST(EffectParameters, StoreTheirValuesAsD3DXDoes) {
  formats::CompiledEffect source;
  Parameter light{.name = "Light", .parameter_class = ParameterClass::Struct, .elements = 2};
  light.members = {number("Type", ParameterType::Int, ParameterClass::Scalar, 1, 1),
                   number("Diffuse", ParameterType::Float, ParameterClass::Vector, 1, 4)};
  light.value.resize(light.words());
  source.parameters = {number("Columns", ParameterType::Float, ParameterClass::MatrixColumns, 2, 3),
                       number("Rows", ParameterType::Float, ParameterClass::MatrixRows, 2, 3),
                       number("Count", ParameterType::Int, ParameterClass::Scalar, 1, 1),
                       number("Flag", ParameterType::Bool, ParameterClass::Scalar, 1, 1),
                       number("Colour", ParameterType::Float, ParameterClass::Vector, 1, 3),
                       light};
  Effect effect(described(source));
  math::Matrix m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m.m[r][c] = static_cast<float>(r * 10 + c);
  }
  ASSERT_EQ(effect.set_matrix("Columns", m), Result::Ok);
  EXPECT_EQ(effect.words(0), (std::vector{bits(0), bits(10), bits(1), bits(11), bits(2), bits(12)}));
  ASSERT_EQ(effect.set_matrix("Rows", m), Result::Ok);
  EXPECT_EQ(effect.words(1), (std::vector{bits(0), bits(1), bits(2), bits(10), bits(11), bits(12)}));
  effect.set_float("Count", 3.75f);
  EXPECT_EQ(effect.words(2), std::vector{3u});
  effect.set_int("Flag", 7);
  EXPECT_EQ(effect.words(3), std::vector{1u});
  effect.set_vector("Colour", {1, 2, 3, 4});
  EXPECT_EQ(effect.words(4), (std::vector{bits(1), bits(2), bits(3)}));

  // Raw bytes fill a structure member by member, and an element or member is named as D3DX names it.
  const std::array<uint32_t, 10> record{3, bits(1), bits(0.5f), 0, bits(1), 1, bits(0), bits(0), bits(0), bits(1)};
  ASSERT_EQ(effect.set_value("Light", platform::object_bytes(record)), Result::Ok);
  EXPECT_EQ(effect.words(5), std::vector(record.begin(), record.end()));
  effect.set_vector("Light[1].Diffuse", {0, 0, 1, 1});
  EXPECT_EQ(effect.words(5)[8], bits(1));
  effect.set_int("Light[1].Type", 2);
  EXPECT_EQ(effect.words(5)[5], 2u);

  const std::pair<std::string_view, Result> refused[] = {
      {"Missing", effect.set_float("Missing", 1)},
      {"Light[2].Type", effect.set_int("Light[2].Type", 1)},
      {"Light.Type", effect.set_int("Light.Type", 1)},
      {"vector on a matrix", effect.set_vector("Rows", {})},
      {"matrix on a vector", effect.set_matrix("Colour", {})},
      {"texture on a number", effect.set_texture("Count", nullptr)},
      {"number on a structure", effect.set_float("Light", 1)},
  };
  for (const auto& [what, result] : refused) EXPECT_EQ(result, Result::InvalidCall) << what;
}

TEST(Preshaders, WorkOutTheirOutputsFromTheParameters) {
  Description effect;
  effect.parameters = {number("Scale", ParameterType::Float, ParameterClass::Vector, 1, 2, {bits(2), bits(3)})};
  using Space = Preshader::Space;
  Preshader program{.literals = {0.5, 10},
                    .inputs = {{.source = {.parameter = 0, .width = 2}, .input_register = 0}},
                    .temp_registers = 1,
                    .output_registers = 2};
  program.code = {
      // temp.xy = input.xy * 0.5 (a scalar form); out0.x = temp.x + temp.y; out1.xy = 10 >= input.xy; out0.y = dot.
      {.op = Preshader::Op::MulScalar,
       .elements = 2,
       .inputs = {{Space::Literal, 0}, {Space::Input, 0}},
       .output = {Space::Temp, 0}},
      {.op = Preshader::Op::Add,
       .elements = 1,
       .inputs = {{Space::Temp, 0}, {Space::Temp, 1}},
       .output = {Space::Output, 0}},
      {.op = Preshader::Op::LtScalar,
       .elements = 2,
       .inputs = {{Space::Literal, 1}, {Space::Input, 0}},
       .output = {Space::Output, 4}},
      {.op = Preshader::Op::Dot,
       .elements = 2,
       .inputs = {{Space::Input, 0}, {Space::Input, 0}},
       .output = {Space::Output, 1}},
  };
  std::vector<float> outputs(8);
  const std::vector<std::vector<uint32_t>> words{effect.parameters[0].value};
  run_preshader(program, effect, words, outputs);
  EXPECT_EQ(outputs, (std::vector<float>{2.5f, 13, 0, 0, 0, 0, 0, 0}));
}

using Kind = formats::PreshaderSource::Kind;
constexpr unsigned preshader_multiply = 0x2050;

/// `Level * 255`, from the scalar parameter "Level" into the first output.
formats::PreshaderSource scaled_level(unsigned elements = 1) {
  return {.inputs = {{.name = "Level", .parameter_class = ParameterClass::Scalar, .columns = 1}},
          .literals = {255},
          .code = {{.opcode = preshader_multiply,
                    .elements = elements,
                    .inputs = {{Kind::Input, 0}, {Kind::Literal, 0}},
                    .output = {Kind::Output, 0}}}};
}

formats::CompiledEffect level_effect(std::vector<StateAssignment> states) {
  formats::CompiledEffect effect;
  effect.parameters = {number("Level", ParameterType::Float, ParameterClass::Scalar, 1, 1, {bits(0.5f)})};
  effect.techniques = {{.name = "T", .passes = {{.name = "P", .states = std::move(states)}}}};
  return effect;
}

/// An effect whose one pass sets the state `name` to `Level * 255`, in numbers of `type`.
Effect scaled_level_effect(std::string_view name, ParameterType type) {
  const StateInfo* info = state_named(name);
  formats::CompiledEffect source = level_effect(
      {{.state_class = info->state_class, .operation = info->operation, .value = StateExpression{.type = type}}});
  source.expressions = {formats::assemble_preshader(scaled_level())};
  return Effect(described(source));
}

/// A state given by an expression is worked out from the parameters whenever the pass applies it.
TEST_F(GfxTest, AStateExpressionIsWorkedOutFromTheParameters) {
  Effect effect = scaled_level_effect("AlphaRef", ParameterType::Float);
  effect.begin(state);
  effect.begin_pass(0);
  EXPECT_EQ(state.alpha_test.reference, 128u);  // 127.5, rounded.
  effect.set_float("Level", 0.2f);
  effect.commit_changes();
  EXPECT_EQ(state.alpha_test.reference, 51u);
  effect.end();
}

/// An integer state takes what its expression works out towards zero, and the nearest end of the integers for what
/// lies beyond them.
TEST_F(GfxTest, AnIntegerStateTakesItsExpressionTowardsZero) {
  Effect effect = scaled_level_effect("StencilRef", ParameterType::Int);
  const std::pair<float, uint32_t> cases[] = {
      {0.5f, 127},  // 127.5
      {-0.5f, static_cast<uint32_t>(-127)},
      {1e30f, 0x7FFFFFFF},
      {-1e30f, 0x80000000},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& [level, expected] : cases) {
    effect.set_float("Level", level);
    effect.begin(state);
    effect.begin_pass(0);
    EXPECT_EQ(state.stencil.reference, expected) << level;
    effect.end();
  }
}

/// A shader's preshader fills its constant registers: here c0, the grey, from the parameter.
TEST_F(GfxTest, AShadersPreshaderFillsItsConstants) {
  formats::CompiledEffect source =
      level_effect({{.state_class = StateClass::PixelShader, .value = ShaderReference{0}}});
  formats::PreshaderSource preshader = scaled_level();
  preshader.literals = {1.0 / 255};
  source.shaders = {formats::with_preshader(formats::assemble_shader("ps_2_0\nmov oC0, c0.x\n"),
                                            formats::assemble_preshader(preshader))};
  Effect effect(described(source));
  effect.set_float("Level", 128);
  effect.begin(state);
  effect.begin_pass(0);
  draw(quad(whole));
  effect.end();
  EXPECT_TRUE(SameColor(pixel(), 0xFF808080));  // The back buffer keeps no alpha.
}

/// A pass of a compiled effect picks its pixel shader from an array by an expression, `Shades[Level]`, at
/// `BeginPass` and again at each commit; an element outside the array leaves the shader as it was.
TEST_F(GfxTest, ACompiledPassChoosesItsShaderFromAnArrayByAnExpression) {
  formats::CompiledEffect source =
      level_effect({{.state_class = StateClass::PixelShader, .value = ShaderChoice{.parameter = 1}}});
  source.parameters.push_back({.name = "Shades",
                               .type = ParameterType::PixelShader,
                               .parameter_class = ParameterClass::Object,
                               .elements = 2,
                               .value = {0, 0},
                               .objects = {Parameter::ShaderObject{0}, Parameter::ShaderObject{1}}});
  source.shaders = {formats::assemble_shader("ps_2_0\ndef c0, 1, 0, 0, 1\nmov oC0, c0\n"),
                    formats::assemble_shader("ps_2_0\ndef c0, 0, 1, 0, 1\nmov oC0, c0\n")};
  formats::PreshaderSource index = scaled_level();
  index.literals = {1};
  source.expressions = {formats::assemble_preshader(index)};
  Effect effect(described(source));

  effect.begin(state);
  effect.begin_pass(0);  // Level 0.5: element 0
  draw(quad(math::Rect::at({0, 0}, {8, 8})));
  effect.set_float("Level", 1);
  effect.commit_changes();
  draw(quad(math::Rect::at({8, 0}, {8, 8})));
  effect.set_float("Level", 2);
  effect.commit_changes();
  draw(quad(math::Rect::at({0, 8}, {16, 8})));
  effect.end();
  EXPECT_TRUE(SameColor(pixel(4, 4), red));
  EXPECT_TRUE(SameColor(pixel(12, 4), green));
  EXPECT_TRUE(SameColor(pixel(4, 12), green));

  const auto refusal = [](const formats::CompiledEffect& refused) {
    const auto read = read_compiled_effect(formats::write_compiled_effect(refused));
    return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : "loaded";
  };
  formats::CompiledEffect of_no_array = source;
  of_no_array.techniques[0].passes[0].states[0].value = ShaderChoice{.parameter = 0};
  EXPECT_THAT(refusal(of_no_array), testing::HasSubstr("Level, which is no array of such shaders"));
  // The expression follows the name as a name is stored, and a word further on is none.
  formats::CompiledEffect apart = source;
  apart.expressions[0].insert(apart.expressions[0].begin(), 4, uint8_t{0});
  EXPECT_THAT(refusal(apart), testing::HasSubstr("the choice from Shades holds no expression after its name"));
}

/// The reader of preshaders stops the program at an operand of a kind that it does not know or at a constant table
/// that it cannot read: such a preshader, in a state or in a shader, is refused before it sees it. Nor may one make
/// the runtime hold more registers than a device has.
TEST(Preshaders, ThatCannotBeReadSafelyAreRefused) {
  formats::PreshaderSource unknown_kind = scaled_level();
  unknown_kind.code[0].output.kind = static_cast<Kind>(3);
  formats::PreshaderSource sampler_input = scaled_level();
  sampler_input.inputs[0].registers = ShaderConstant::Registers::Sampler;
  formats::PreshaderSource far = scaled_level();
  far.code[0].output.index = 0x40000000;
  platform::Bytes bad_table = formats::assemble_preshader(scaled_level());
  constexpr size_t constant_count_at = 6 * sizeof(uint32_t);  // Version, comment, "CTAB", size, creator, version.
  const uint32_t many = 1000;
  std::memcpy(bad_table.data() + constant_count_at, &many, sizeof many);

  const std::pair<platform::Bytes, std::string_view> cases[] = {
      {formats::assemble_preshader(unknown_kind), "no known kind"},
      {formats::assemble_preshader(sampler_input), "no known kind"},
      {bad_table, "no known kind"},
      {formats::assemble_preshader(far), "beyond its registers"},
  };
  for (const auto& [blob, message] : cases) {
    formats::CompiledEffect in_state =
        level_effect({{.state_class = StateClass::Render, .operation = 24, .value = StateExpression{}}});
    in_state.expressions = {blob};
    formats::CompiledEffect in_shader =
        level_effect({{.state_class = StateClass::PixelShader, .value = ShaderReference{0}}});
    in_shader.shaders = {formats::with_preshader(formats::assemble_shader("ps_2_0\nmov oC0, c0\n"), blob)};
    for (const auto& effect : {in_state, in_shader}) {
      const auto read = read_compiled_effect(formats::write_compiled_effect(effect));
      ASSERT_TRUE(std::holds_alternative<std::string>(read)) << message;
      EXPECT_THAT(std::get<std::string>(read), testing::HasSubstr(message));
    }
  }
}

}  // namespace
}  // namespace gfx::effect

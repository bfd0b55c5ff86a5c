/*
 * Builds compiled effects in memory, writes them to bytes and reads them back with
 * read_compiled_effect, which gives either a Description or a message that says why it refused.
 * The first tests share one well-formed effect and check that its parameters, techniques and
 * shaders survive the trip. The later ones damage its bytes or build effects that must be refused,
 * and look for words of the message so that a refusal for another reason does not pass.
 */
#include "platform/gfx/effect/compiled_reader.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstring>

#include "formats/effect_writer.h"
#include "formats/shader_assembler.h"
#include "platform/gfx/effect/picture_fixture.h"
#include "platform/gfx/effect/states.h"

namespace gfx::effect {
namespace {

using formats::ShaderConstant;

// Parameters keep their values as 32-bit words, so a float is stored and compared by its bit
// pattern: 1.0f is 0x3F800000.
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// Makes a float parameter whose value always has the length that its class, rows and columns call
// for; values that are not given become zero.
Parameter number(std::string name, ParameterClass parameter_class, uint32_t rows, uint32_t columns,
                 std::vector<float> values = {}) {
  Parameter parameter{.name = std::move(name),
                      .type = ParameterType::Float,
                      .parameter_class = parameter_class,
                      .rows = rows,
                      .columns = columns};
  for (float value : values) parameter.value.push_back(bits(value));
  // words() is asked only now, when the shape is set. For a 4 by 4 matrix with eight values given,
  // the resize adds eight zero words.
  parameter.value.resize(parameter.words());
  return parameter;
}

Parameter text(std::string name, std::string value) {
  return {.name = std::move(name),
          .type = ParameterType::String,
          .parameter_class = ParameterClass::Object,
          .objects = {std::move(value)}};
}

// Takes the state's class and operation from the table of names, so the name must be one that
// state_named knows.
StateAssignment render(std::string_view name, uint32_t value) {
  const StateInfo* info = state_named(name);
  return {.state_class = info->state_class, .operation = info->operation, .value = StateConstant{.words = {value}}};
}

/// A tinted picture moved by a matrix, with a structure and a sampler that takes its texture by name.
formats::CompiledEffect tinted_picture() {
  formats::CompiledEffect effect;
  Parameter matrix = number("mWVP", ParameterClass::MatrixColumns, 4, 4, {1, 2, 3, 4, 5, 6, 7, 8});
  matrix.semantic = "WORLDVIEWPROJECTION";
  Parameter tint = number("Tint", ParameterClass::Vector, 1, 4, {1, 0.5f, 0.25f, 1});
  tint.annotations = {text("UIName", "Tint colour"), number("Step", ParameterClass::Scalar, 1, 1, {0.125f})};
  Parameter light{
      .name = "Lights", .type = ParameterType::Void, .parameter_class = ParameterClass::Struct, .elements = 2};
  light.members = {number("Diffuse", ParameterClass::Vector, 1, 4), number("Range", ParameterClass::Scalar, 1, 1)};
  // Two elements of a four-word Diffuse and a one-word Range make 10 words. The members must be in
  // place before words() is called.
  light.value.resize(light.words());
  const Parameter picture = picture_parameter();
  const StateInfo* min_filter = state_named("MinFilter");
  // The sampler's first state names parameter 3, the picture, by its position in the list below.
  const Parameter sampler = picture_sampler({
      {.state_class = StateClass::Texture, .value = ParameterReference{3}},
      {.state_class = StateClass::Sampler, .operation = min_filter->operation, .value = StateConstant{.words = {2}}},
  });
  Parameter shared_level = number("Level", ParameterClass::Scalar, 1, 1, {0.5f});
  shared_level.shared = true;
  // The order matters: the sampler, the pass and the tests refer to these by position, from 0 for
  // the matrix to 5 for the shared level. A new parameter belongs at the end.
  effect.parameters = {matrix, tint, light, picture, sampler, shared_level};

  // The pass refers to these by position too: 0 is the vertex shader and 1 the pixel shader.
  effect.shaders = {
      formats::assemble_shader(
          moving_shader, {{.name = "mWVP", .count = 4, .parameter_class = ParameterClass::MatrixColumns, .rows = 4}}),
      formats::assemble_shader(tinting_shader, {{.name = "Tint"},
                                                {.name = "PictureSampler",
                                                 .registers = ShaderConstant::Registers::Sampler,
                                                 .parameter_class = ParameterClass::Object,
                                                 .type = ParameterType::Sampler2D}})};
  Pass pass{.name = "P0", .annotations = {text("Note", "first")}};
  // The tests look these states up by position. Between them they hold the kinds of value a pass
  // can carry here: constants, shader references and a reference into the parameter "Lights".
  pass.states = {render("ZEnable", 0),
                 render("AlphaBlendEnable", 1),
                 render("SrcBlend", 5),
                 {.state_class = StateClass::VertexShader, .value = ShaderReference{0}},
                 {.state_class = StateClass::PixelShader, .value = ShaderReference{1}},
                 {.state_class = StateClass::Render, .operation = 60, .value = ParameterReference{2, {1, 1}}}};
  // The second technique has a pass without states or annotations, which must be read as well.
  effect.techniques = {{.name = "universal", .annotations = {text("Kind", "wipe")}, .passes = {pass}},
                       {.name = "Fixed", .passes = {{.name = "only"}}}};
  return effect;
}

// Reads an effect that should be accepted. A refusal is recorded as a failure with its message and
// an empty Description is returned, so the size checks in the callers stop the test before they
// index into it.
Description read(const platform::Bytes& bytes) {
  auto read = read_compiled_effect(bytes);
  if (auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
  return std::get_if<Description>(&read) ? std::get<Description>(std::move(read)) : Description{};
}

TEST(CompiledEffect, ReadsParametersWithTheirAnnotationsAndValues) {
  const Description effect = read(formats::write_compiled_effect(tinted_picture()));
  ASSERT_EQ(effect.parameters.size(), 6u);
  const Parameter& matrix = effect.parameters[0];
  EXPECT_EQ(matrix.semantic, "WORLDVIEWPROJECTION");
  EXPECT_EQ(matrix.parameter_class, ParameterClass::MatrixColumns);
  // All sixteen words come back, also the eight zeros that were filled in.
  EXPECT_EQ(matrix.value.size(), 16u);
  EXPECT_EQ(matrix.value[7], bits(8));

  const Parameter& tint = effect.parameters[1];
  ASSERT_EQ(tint.annotations.size(), 2u);
  EXPECT_EQ(tint.annotations[0].name, "UIName");
  EXPECT_EQ(std::get<std::string>(tint.annotations[0].objects.at(0)), "Tint colour");
  // An annotation is a parameter of its own: a number has its words in value, a string lies in
  // objects.
  EXPECT_EQ(tint.annotations[1].value, std::vector{bits(0.125f)});

  const Parameter& lights = effect.parameters[2];
  EXPECT_EQ(lights.elements, 2u);
  ASSERT_EQ(lights.members.size(), 2u);
  EXPECT_EQ(lights.members[1].name, "Range");
  EXPECT_EQ(lights.words(), 10u);

  const auto& sampler = std::get<Parameter::Sampler>(effect.parameters[4].objects.at(0));
  ASSERT_EQ(sampler.states.size(), 2u);
  // The reference is still a position in the list of parameters, not a copy of the picture.
  EXPECT_EQ(std::get<ParameterReference>(sampler.states[0].value).parameter, 3);
  EXPECT_EQ(std::get<StateConstant>(sampler.states[1].value).words, std::vector{2u});
  EXPECT_TRUE(effect.parameters[5].shared);
  EXPECT_FALSE(effect.parameters[4].shared);
}

TEST(CompiledEffect, ReadsTechniquesWithTheStatesOfTheirPasses) {
  const Description effect = read(formats::write_compiled_effect(tinted_picture()));
  ASSERT_EQ(effect.techniques.size(), 2u);
  const Technique& technique = effect.techniques[0];
  EXPECT_EQ(technique.name, "universal");
  EXPECT_EQ(std::get<std::string>(technique.annotations.at(0).objects.at(0)), "wipe");
  ASSERT_EQ(technique.passes.size(), 1u);
  const Pass& pass = technique.passes[0];
  EXPECT_EQ(pass.name, "P0");
  ASSERT_EQ(pass.states.size(), 6u);
  // The file holds numbers for the class and operation; turning them back into the name shows that
  // both were read correctly.
  EXPECT_EQ(state_name(pass.states[1].state_class, pass.states[1].operation), "AlphaBlendEnable");
  EXPECT_EQ(std::get<StateConstant>(pass.states[2].value).words, std::vector{5u});
  EXPECT_EQ(std::get<ShaderReference>(pass.states[4].value).shader, 1);
  EXPECT_EQ(std::get<ParameterReference>(pass.states[5].value), (ParameterReference{2, {1, 1}}));
  EXPECT_EQ(effect.techniques[1].passes.at(0).name, "only");
}

TEST(CompiledEffect, TranslatesItsShadersWithBindingsByTheConstantTable) {
  const Description effect = read(formats::write_compiled_effect(tinted_picture()));
  ASSERT_EQ(effect.shaders.size(), 2u);
  const Shader& vertex = effect.shaders[0];
  EXPECT_EQ(vertex.stage, ShaderStage::Vertex);
  // The translated text defines shader_main instead of main and uses no built-in gl_ names, so it
  // has to be called from a surrounding program that connects its inputs and outputs.
  EXPECT_THAT(vertex.glsl, testing::HasSubstr("void shader_main()"));
  EXPECT_THAT(vertex.glsl, testing::Not(testing::HasSubstr("gl_")));
  ASSERT_EQ(vertex.uniforms.size(), 1u);
  // The registers of a column-major matrix are its columns, which lie one after the other in its words.
  const UniformBinding& matrix = vertex.uniforms[0];
  EXPECT_EQ(matrix.uniform, vertex.registers.floats);
  EXPECT_EQ(matrix.source.parameter, 0);
  // Component c of register r comes from word r * 4 + c: register 1 takes words 4 to 7.
  EXPECT_EQ(matrix.source.vectors, 4u);
  EXPECT_EQ(matrix.source.vector_stride, 4u);
  EXPECT_EQ(matrix.source.value_stride, 1u);
  // Reduces the varyings to pairs of usage and index, as their order and their names in the
  // translated text do not matter here.
  const auto usages = [](const std::vector<Varying>& varyings) {
    std::vector<std::pair<Usage, int>> found;
    for (const Varying& varying : varyings) found.emplace_back(varying.usage, varying.index);
    return found;
  };
  EXPECT_THAT(usages(vertex.inputs),
              testing::UnorderedElementsAre(std::pair{Usage::Position, 0}, std::pair{Usage::TexCoord, 0}));
  EXPECT_THAT(usages(vertex.outputs),
              testing::UnorderedElementsAre(std::pair{Usage::Position, 0}, std::pair{Usage::TexCoord, 0}));

  const Shader& pixel = effect.shaders[1];
  EXPECT_EQ(pixel.stage, ShaderStage::Pixel);
  ASSERT_EQ(pixel.samplers.size(), 1u);
  EXPECT_EQ(pixel.samplers[0].sampler, 0u);
  // The shader's sampler is tied to the sampler parameter, at 4, and through it to the picture at
  // 3.
  EXPECT_EQ(pixel.samplers[0].parameter, (ParameterReference{4}));
  ASSERT_EQ(pixel.uniforms.size(), 1u);
  EXPECT_EQ(pixel.uniforms[0].source.parameter, 1);
}

/// Every word of the file in turn made zero, huge or all ones, and every shorter file: each reads or is refused,
/// without a crash, a hang or a large allocation.
TEST(CompiledEffect, RefusesWhatItsBytesDoNotHoldUp) {
  const platform::Bytes file = formats::write_compiled_effect(tinted_picture());
  // Steps of three bytes cut the file both at the ends of its words and inside them, starting with
  // no bytes at all. Every cut file must be refused.
  for (size_t size = 0; size < file.size(); size += 3) {
    const platform::Bytes cut(file.begin(), file.begin() + size);
    EXPECT_TRUE(std::holds_alternative<std::string>(read_compiled_effect(cut))) << size;
  }
  for (size_t at = 0; at + 4 <= file.size(); at += 4) {
    for (uint32_t word : {0u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x100u}) {
      // Each try starts from the intact file, so one word is wrong at a time. The result is not
      // checked, because some words, such as a parameter's value, may take any number and still
      // make a readable effect.
      platform::Bytes changed = file;
      std::memcpy(changed.data() + at, &word, sizeof word);
      (void)read_compiled_effect(changed);
    }
  }
}

TEST(CompiledEffect, RefusesStructuresThatNestWithoutEnd) {
  formats::CompiledEffect effect;
  Parameter deep = number("Leaf", ParameterClass::Scalar, 1, 1);
  // Each round wraps the structure so far as the only member of a new one, which ends in 40 levels
  // around one number. A reader that follows members by recursion needs a limit on their depth.
  for (int depth = 0; depth < 40; ++depth) {
    Parameter outer{.name = "Level", .parameter_class = ParameterClass::Struct, .members = {deep}};
    outer.value.resize(outer.words());
    deep = std::move(outer);
  }
  effect.parameters = {deep};
  const auto read = read_compiled_effect(formats::write_compiled_effect(effect));
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_THAT(std::get<std::string>(read), testing::HasSubstr("nest"));
}

/// Many parameters may share the offsets of one large value; what they make is held to a few times the file.
TEST(CompiledEffect, RefusesToMakeFarMoreThanItHolds) {
  formats::CompiledEffect effect;
  Parameter big = number("Big", ParameterClass::Vector, 1, 4);
  // 4096 vectors of four words take 65536 bytes, stored once in the file.
  big.elements = 4096;
  big.value.resize(big.words());
  effect.parameters = {big, big};
  platform::Bytes file = formats::write_compiled_effect(effect);

  // The first parameter's entry is copied over and over, all pointing at the same type and value.
  uint32_t structure = 0;
  // The word at byte 4 is an offset counted from byte 8. There lie four words, the first of them
  // the number of parameters, and then the parameters' entries of 16 bytes each.
  std::memcpy(&structure, file.data() + 4, 4);
  const size_t entries = 8 + structure + 16;
  const platform::Bytes entry(file.begin() + entries, file.begin() + entries + 16);
  // The copies add 320000 bytes to the file but ask for 20000 * 65536 bytes of values, more than a
  // gigabyte.
  const uint32_t copies = 20000;
  // Everything before the entries keeps its place, so the offsets in the copied entry still lead
  // to the same type and value.
  platform::Bytes copied(file.begin(), file.begin() + entries);
  std::memcpy(copied.data() + 8 + structure, &copies, 4);
  for (uint32_t i = 0; i < copies; ++i) copied.insert(copied.end(), entry.begin(), entry.end());
  // The two original entries, 32 bytes, are left out, and what followed them comes after the
  // copies.
  copied.insert(copied.end(), file.begin() + entries + 32, file.end());
  file = std::move(copied);
  const auto read = read_compiled_effect(file);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_THAT(std::get<std::string>(read), testing::HasSubstr("far more"));
}

/// A vertex shader has four samplers.
TEST(CompiledEffect, RefusesShadersThatReadSamplersTheirStageLacks) {
  formats::CompiledEffect effect;
  // The samplers of the stage are s0 to s3, so s4 is the first one that it lacks.
  effect.shaders = {
      formats::assemble_shader("vs_3_0\ndcl_position v0\ndcl_position o0\ndcl_2d s4\ntexldl r0, v0, s4\nmov o0, r0\n")};
  effect.techniques = {
      {.name = "T",
       .passes = {{.name = "P", .states = {{.state_class = StateClass::VertexShader, .value = ShaderReference{0}}}}}}};
  const auto read = read_compiled_effect(formats::write_compiled_effect(effect));
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_THAT(std::get<std::string>(read), testing::HasSubstr("sampler s4 of its vertex stage, which has no such"));
}

TEST(CompiledEffect, AShaderThatCrashesTheTranslatorCostsOnlyItsEffect) {
  // libmojoshader reads the first token of empty bytecode without looking at its size.
  formats::CompiledEffect effect;
  // This is one shader with no bytes, not an empty list of shaders.
  effect.shaders = {{}};
  effect.techniques = {
      {.name = "T",
       .passes = {{.name = "P", .states = {{.state_class = StateClass::VertexShader, .value = ShaderReference{0}}}}}}};
  // The translator's crash must come back as an ordinary refusal with a message, as it would
  // otherwise end the test program here.
  const auto failed = read_compiled_effect(formats::write_compiled_effect(effect));
  ASSERT_TRUE(std::holds_alternative<std::string>(failed));
  EXPECT_EQ(std::get<std::string>(failed), "its shader translator crashed (SIGSEGV)");

  // The process goes on, and reads the next effect.
  EXPECT_EQ(read(formats::write_compiled_effect(tinted_picture())).shaders.size(), 2u);
}

// An effect with nothing in it still starts with the bytes that mark a compiled one. Source text
// does not, and empty input must give false without a first word to read.
TEST(CompiledEffect, IsToldApartByItsFirstBytes) {
  EXPECT_TRUE(is_compiled_effect(formats::write_compiled_effect({})));
  EXPECT_FALSE(is_compiled_effect(platform::text_bytes("technique T { pass P {} }")));
  EXPECT_FALSE(is_compiled_effect({}));
}

}  // namespace
}  // namespace gfx::effect

/*
 * Builds an OpenGL program from a recipe and feeds it the numbers of each draw. The constructor
 * compiles and links, then looks up the uniforms once and ties samplers to texture units; load
 * later sends values to the locations found. A failed build leaves only the messages and no
 * uniforms, which makes the program unusable. Uniform calls act on the program in use, so it must
 * be current both during the lookups and at each load.
 */
#include "platform/gfx/gl/program.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/gfx/gl/texture_units.h"

namespace gfx::gl {
namespace {

std::string messages_of(GLuint name, auto get_log) {
  // A longer log is cut to 2047 characters and the closing zero. The array starts out zeroed, so
  // an empty log gives an empty string.
  std::array<char, 2048> text{};
  get_log(name, text.size(), nullptr, text.data());
  return text.data();
}

/// Returns the compiler's messages when it fails.
std::optional<std::string> attach_shader(const std::shared_ptr<Bin>& bin, GLuint program, GLenum type,
                                         const std::string& source) {
  // This owner puts the shader in the bin on return. Deleting it while it is still attached only
  // marks it, and OpenGL frees it once the program lets go.
  const Object shader(bin, Kind::Shader, glCreateShader(type));
  const char* text = source.c_str();
  glShaderSource(shader.name(), 1, &text, nullptr);
  glCompileShader(shader.name());
  glAttachShader(program, shader.name());
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader.name(), GL_COMPILE_STATUS, &compiled);
  return compiled ? std::nullopt : std::optional(messages_of(shader.name(), glGetShaderInfoLog));
}

/// The values of a register file in the order of the array's elements, each holding the register that it names.
template <class T>
std::vector<T> gathered(const std::vector<T>& by_register, const std::vector<uint32_t>& registers, uint32_t count,
                        size_t width) {
  // Starts at zero, so a register beyond the end of by_register reads as 0.
  std::vector<T> values(count * width);
  for (uint32_t element = 0; element < count; ++element) {
    // Without a list, element n is register n. Otherwise the list needs at least count entries:
    // with registers {3, 7} and a width of 4, element 1 copies values 28 to 31 into places 4 to 7.
    const size_t from = (registers.empty() ? element : registers[element]) * width;
    for (size_t c = 0; c < width && from + c < by_register.size(); ++c)
      values[element * width + c] = by_register[from + c];
  }
  return values;
}

/// Vectors of four values, as the binding's uniform takes them: GLSL vectors of its width, or matrices.
void send_named(GLint location, const effect::UniformBinding& binding, const std::vector<uint32_t>& words) {
  // Each vector takes four words in the source, but OpenGL wants them packed to the uniform's
  // width. Eight words at width 3 are two vectors, of which words 0 to 2 and 4 to 6 are kept. A
  // last vector of fewer than four words is dropped.
  const auto vectors = static_cast<GLsizei>(words.size() / 4);
  const int width = std::clamp<int>(binding.source.width, 1, 4);
  std::vector<uint32_t> packed;
  for (GLsizei v = 0; v < vectors; ++v)
    packed.insert(packed.end(), words.begin() + v * 4, words.begin() + v * 4 + width);
  // The words are raw bits, and the binding's kind decides how to read them; nothing is converted
  // from one type to the other.
  const auto* floats = reinterpret_cast<const float*>(packed.data());
  const auto* ints = reinterpret_cast<const GLint*>(packed.data());
  if (binding.matrix_columns > 0 && binding.kind == effect::ValueKind::Float) {
    // Each vector is one column, so eight vectors for four columns make two matrices.
    const GLsizei count = vectors / binding.matrix_columns;
    // Columns in the tens, rows in the ones: four columns of three rows give 43, which is OpenGL's
    // 4x3.
    const int shape = binding.matrix_columns * 10 + width;
    switch (shape) {
      case 44: return glUniformMatrix4fv(location, count, GL_FALSE, floats);
      case 33: return glUniformMatrix3fv(location, count, GL_FALSE, floats);
      case 22: return glUniformMatrix2fv(location, count, GL_FALSE, floats);
      case 43: return glUniformMatrix4x3fv(location, count, GL_FALSE, floats);
      case 34: return glUniformMatrix3x4fv(location, count, GL_FALSE, floats);
      case 42: return glUniformMatrix4x2fv(location, count, GL_FALSE, floats);
      case 24: return glUniformMatrix2x4fv(location, count, GL_FALSE, floats);
      case 32: return glUniformMatrix3x2fv(location, count, GL_FALSE, floats);
      case 23: return glUniformMatrix2x3fv(location, count, GL_FALSE, floats);
      default: return;
    }
  }
  // Integer and boolean matrices come here as well and go out as plain vectors.
  const bool as_float = binding.kind == effect::ValueKind::Float;
  switch (width) {
    case 1: return as_float ? glUniform1fv(location, vectors, floats) : glUniform1iv(location, vectors, ints);
    case 2: return as_float ? glUniform2fv(location, vectors, floats) : glUniform2iv(location, vectors, ints);
    case 3: return as_float ? glUniform3fv(location, vectors, floats) : glUniform3iv(location, vectors, ints);
    default: return as_float ? glUniform4fv(location, vectors, floats) : glUniform4iv(location, vectors, ints);
  }
}

}  // namespace

Program::Program(const std::shared_ptr<Bin>& bin, const Recipe& recipe)
    : object_(bin, Kind::Program), on_screen_(recipe.key.on_screen()) {
  // Returning here leaves uniforms_ empty, which is what usable tests.
  if (!link(bin, recipe)) return;
  // Has to come before the lookups below, since they already set sampler uniforms.
  glUseProgram(name());
  uniforms_.emplace(name());
  find_stage_textures();
  // On-screen vertices don't go through the effect's vertex shader, so its constants must not be
  // looked up or sent. The pixel shader applies either way.
  vertex_effect_ = recipe.key.on_screen() ? nullptr : recipe.vertex_effect;
  pixel_effect_ = recipe.pixel_effect;
  for (const effect::Shader* shader : {vertex_effect_, pixel_effect_}) {
    if (!shader) continue;
    (shader == vertex_effect_ ? vertex_uniforms_ : pixel_uniforms_) = find_shader_uniforms(*shader);
    find_shader_samplers(*shader);
  }
}

Program::ShaderUniforms Program::find_shader_uniforms(const effect::Shader& shader) {
  const auto location = [&](const std::string& uniform) {
    // OpenGL reports -1 for a uniform that the linked program doesn't use, and a register file
    // without a name is treated alike, so one test covers both when sending.
    return uniform.empty() ? -1 : glGetUniformLocation(name(), uniform.c_str());
  };
  ShaderUniforms uniforms{.floats = location(shader.registers.floats),
                          .ints = location(shader.registers.ints),
                          .bools = location(shader.registers.bools)};
  for (const effect::UniformBinding& binding : shader.uniforms) {
    // A binding that lives in a register array is sent with the whole array. It still gets an
    // entry of -1, because send_constants matches locations, bindings and values by index.
    const bool in_file = binding.uniform == shader.registers.floats || binding.uniform == shader.registers.ints ||
                         binding.uniform == shader.registers.bools;
    // Element 0 goes by the bare name, which OpenGL takes as the array's start; element 2 of
    // "lights" becomes "lights[2]".
    const std::string element =
        binding.element > 0 ? fmt::format("{}[{}]", binding.uniform, binding.element) : binding.uniform;
    uniforms.named.push_back(in_file ? -1 : location(element));
    // Points into the effect's own list, so the effect must outlive this program and its uniforms
    // must not move.
    uniforms.bindings.push_back(&binding);
  }
  return uniforms;
}

/// An effect's shader reads the device's samplers, each on its own unit.
void Program::find_shader_samplers(const effect::Shader& shader) {
  for (const effect::SamplerBinding& sampler : shader.samplers) {
    const GLint location = glGetUniformLocation(name(), sampler.uniform.c_str());
    const int unit = sampler_index(sampler.sampler);
    // Skips samplers that the linked program doesn't read and those without a unit, so textures_
    // holds only what a draw has to bind.
    if (location < 0 || unit < 0) continue;
    glUniform1i(location, unit);
    textures_.push_back(
        {.sampler = sampler.sampler, .unit = unit, .cube = sampler.dimension == effect::TextureDimension::Cube});
  }
}

void Program::send_constants(const ShaderUniforms& uniforms, const effect::Shader& shader,
                             const effect::ShaderConstants& values) {
  const auto& files = shader.registers;
  if (uniforms.floats >= 0) {
    // Four floats for each register, so the data is exactly as long as the float_count vectors
    // that OpenGL reads from it.
    const auto floats = gathered(values.floats, files.float_registers, files.float_count, 4);
    glUniform4fv(uniforms.floats, files.float_count, floats.data());
  }
  if (uniforms.ints >= 0) {
    glUniform4iv(uniforms.ints, files.int_count, gathered(values.ints, files.int_registers, files.int_count, 4).data());
  }
  if (uniforms.bools >= 0) {
    glUniform1iv(uniforms.bools, files.bool_count,
                 gathered(values.bools, files.bool_registers, files.bool_count, 1).data());
  }
  // Stops at the shorter list, so bindings without values keep what the program already holds.
  for (size_t i = 0; i < uniforms.named.size() && i < values.named.size(); ++i) {
    const GLint location = uniforms.named[i];
    const effect::UniformBinding& binding = *uniforms.bindings[i];
    const std::vector<uint32_t>& words = values.named[i];
    // No words means no value for this binding, and the uniform is left alone.
    if (location < 0 || words.empty()) continue;
    send_named(location, binding, words);
  }
}

bool Program::link(const std::shared_ptr<Bin>& bin, const Recipe& recipe) {
  auto errors = attach_shader(bin, name(), GL_VERTEX_SHADER, vertex_shader_source(recipe));
  // Each step runs only if the one before it succeeded, so the messages are those of the first
  // failure.
  if (!errors) errors = attach_shader(bin, name(), GL_FRAGMENT_SHADER, pixel_shader_source(recipe));
  if (!errors) {
    glLinkProgram(name());
    GLint linked = GL_FALSE;
    glGetProgramiv(name(), GL_LINK_STATUS, &linked);
    if (!linked) errors = messages_of(name(), glGetProgramInfoLog);
  }
  errors_ = errors.value_or("");
  // Success hangs on whether there is an error, not on its text: a driver that fails with an empty
  // log still makes the build fail.
  return !errors;
}

void Program::find_stage_textures() {
  for (int stage = 0; stage < stage_count; ++stage) {
    const GLint location = glGetUniformLocation(name(), fmt::format("stage_texture{}", stage).c_str());
    // Only stages that the shader samples have a location. Stage n always reads unit n, so this is
    // set once here and not at each draw.
    if (location < 0) continue;
    glUniform1i(location, stage);
    textures_.push_back({.sampler = static_cast<uint32_t>(stage), .unit = stage});
  }
}

void Program::load(const State& state) {
  uniforms_->load(state, on_screen_);
  // Without constants in the state nothing is sent, and the program keeps the values of its last
  // load, since OpenGL stores uniforms in the program.
  if (vertex_effect_ && state.shaders.vertex_constants)
    send_constants(vertex_uniforms_, *vertex_effect_, *state.shaders.vertex_constants);
  if (pixel_effect_ && state.shaders.pixel_constants)
    send_constants(pixel_uniforms_, *pixel_effect_, *state.shaders.pixel_constants);
}

}  // namespace gfx::gl

#include "platform/gfx/gl/program.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <array>

#include "platform/gfx/gl/texture_units.h"

namespace gfx::gl {
namespace {

using Type = EffectFile::Type;

std::string messages_of(GLuint name, auto get_log) {
  std::array<char, 2048> text{};
  get_log(name, text.size(), nullptr, text.data());
  return text.data();
}

/// Returns the compiler's messages when it fails.
std::optional<std::string> attach_shader(const std::shared_ptr<Bin>& bin, GLuint program, GLenum type,
                                         const std::string& source) {
  const Object shader(bin, Kind::Shader, glCreateShader(type));
  const char* text = source.c_str();
  glShaderSource(shader.name(), 1, &text, nullptr);
  glCompileShader(shader.name());
  glAttachShader(program, shader.name());
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader.name(), GL_COMPILE_STATUS, &compiled);
  return compiled ? std::nullopt : std::optional(messages_of(shader.name(), glGetShaderInfoLog));
}

void send(GLint location, Type type, const std::vector<uint32_t>& words) {
  const auto* floats = reinterpret_cast<const float*>(words.data());
  switch (type) {
    case Type::Bool: return glUniform1ui(location, words[0]);
    case Type::Float: return glUniform1fv(location, 1, floats);
    case Type::Vector: return glUniform4fv(location, 1, floats);
    case Type::Matrix: return glUniformMatrix4fv(location, 1, GL_TRUE, floats);
    case Type::Bytes: return glUniform4uiv(location, words.size() / 4, words.data());
    case Type::Texture:
    case Type::Cube: return;
  }
}

}  // namespace

Program::Program(const std::shared_ptr<Bin>& bin, const Recipe& recipe)
    : object_(bin, Kind::Program), on_screen_(recipe.key.on_screen()) {
  if (!link(bin, recipe)) return;
  glUseProgram(name());
  uniforms_.emplace(name());
  find_stage_textures();
  if (recipe.effect) find_parameters(*recipe.effect);
}

bool Program::link(const std::shared_ptr<Bin>& bin, const Recipe& recipe) {
  auto errors = attach_shader(bin, name(), GL_VERTEX_SHADER, vertex_shader_source(recipe));
  if (!errors) errors = attach_shader(bin, name(), GL_FRAGMENT_SHADER, pixel_shader_source(recipe));
  if (!errors) {
    glLinkProgram(name());
    GLint linked = GL_FALSE;
    glGetProgramiv(name(), GL_LINK_STATUS, &linked);
    if (!linked) errors = messages_of(name(), glGetProgramInfoLog);
  }
  errors_ = errors.value_or("");
  return !errors;
}

void Program::find_stage_textures() {
  for (int stage = 0; stage < stage_count; ++stage) {
    const GLint location = glGetUniformLocation(name(), fmt::format("stage_texture{}", stage).c_str());
    if (location < 0) continue;
    glUniform1i(location, stage);
    textures_.push_back({.unit = stage});
  }
}

void Program::find_parameters(const EffectFile& effect) {
  int unit = TextureUnits::first_effect_unit;
  for (size_t i = 0; i < effect.parameters.size(); ++i) {
    const GLint location = glGetUniformLocation(name(), effect.parameters[i].name.c_str());
    parameter_locations_.push_back(location);
    if (location < 0 || !effect.parameters[i].is_texture()) continue;
    glUniform1i(location, unit);
    textures_.push_back({.unit = unit++, .parameter = i});
  }
}

void Program::load(const State& state) {
  uniforms_->load(state, on_screen_);
  for (size_t i = 0; i < parameter_locations_.size(); ++i) {
    const Effect& effect = *state.effect.effect;
    if (parameter_locations_[i] < 0) continue;
    send(parameter_locations_[i], effect.file()->parameters[i].type, effect.values()[i].words);
  }
}

}  // namespace gfx::gl

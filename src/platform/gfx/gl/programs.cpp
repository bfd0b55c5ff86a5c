#include "platform/gfx/gl/programs.h"

#include <epoxy/gl.h>

#include <utility>
#include <variant>

namespace gfx::gl {

Programs::Programs(std::shared_ptr<Bin> bin) : bin_(std::move(bin)) {}

Program* Programs::use(const State& state, const VertexLayout& layout, bool unit_w) {
  Program& program = find(state, layout, unit_w);
  if (!program.usable()) return nullptr;
  if (std::exchange(in_use_, &program) != &program) glUseProgram(program.name());
  return &program;
}

Program& Programs::find(const State& state, const VertexLayout& layout, bool unit_w) {
  if (state.shaders) return find_effect(state, layout, unit_w);
  const Recipe recipe{.key = ShaderKey::of(state, layout, unit_w)};
  const auto [entry, built] = fixed_function_.try_emplace(recipe.key, bin_, recipe);
  if (built) in_use_ = nullptr;
  return entry->second;
}

Program& Programs::find_effect(const State& state, const VertexLayout& layout, bool unit_w) {
  const effect::ShaderPass& pass = state.shaders;
  ShaderFamily& family = shader_families_[{pass.effect.get(), pass.vertex_shader, pass.pixel_shader}];
  if (!family.effect) family.effect = pass.effect;
  const auto shader = [&](int index) {
    return index >= 0 && index < std::ssize(family.effect->shaders) ? &family.effect->shaders[index] : nullptr;
  };
  const Recipe recipe{.key = ShaderKey::of(state, layout, unit_w),
                      .vertex_effect = shader(pass.vertex_shader),
                      .pixel_effect = shader(pass.pixel_shader)};
  const auto [entry, built] = family.variants.try_emplace(recipe.key, bin_, recipe);
  if (built) in_use_ = nullptr;
  return entry->second;
}

namespace {

/// The shader that an assignment of a shader state names, or -1.
int shader_of(const effect::StateAssignment& state, const effect::Description& effect) {
  if (const auto* chosen = std::get_if<effect::ShaderReference>(&state.value)) return chosen->shader;
  const auto* reference = std::get_if<effect::ParameterReference>(&state.value);
  if (!reference || reference->parameter < 0 || reference->parameter >= std::ssize(effect.parameters)) return -1;
  const auto& objects = effect.parameters[reference->parameter].objects;
  const size_t element = reference->path.empty() ? 0 : reference->path[0];
  const auto* object =
      element < objects.size() ? std::get_if<effect::Parameter::ShaderObject>(&objects[element]) : nullptr;
  return object ? object->shader : -1;
}

}  // namespace

std::string Programs::prepare_effect(const std::shared_ptr<const effect::Description>& effect) {
  State state;
  state.shaders.effect = effect;
  for (const effect::Technique& technique : effect->techniques) {
    for (const effect::Pass& pass : technique.passes) {
      state.shaders.vertex_shader = state.shaders.pixel_shader = -1;
      for (const effect::StateAssignment& assignment : pass.states) {
        if (assignment.state_class == effect::StateClass::VertexShader)
          state.shaders.vertex_shader = shader_of(assignment, *effect);
        if (assignment.state_class == effect::StateClass::PixelShader)
          state.shaders.pixel_shader = shader_of(assignment, *effect);
      }
      if (!state.shaders) continue;
      const Program& trial = find(state, VertexLayout::of(Attribute::Position));
      if (!trial.usable()) return trial.errors();
    }
  }
  in_use_ = nullptr;
  return {};
}

}  // namespace gfx::gl

#include "platform/gfx/gl/programs.h"

#include <epoxy/gl.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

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

// A draw links the pair that it needs with its own states, so that a program linked here would not serve it and goes
// again. Each pair that a pass may set is linked once all the same, since some faults of a translated shader show only
// when its program links (a function declared and never defined, the driver's limits on a program's uniforms and
// samplers), and the effect must then fail its load rather than its draws.
std::string Programs::prepare_effect(const std::shared_ptr<const effect::Description>& effect) {
  State state;
  state.shaders.effect = effect;
  std::set<std::pair<int, int>> linked;
  const auto link = [&](int vertex_shader, int pixel_shader) -> std::string {
    state.shaders.vertex_shader = vertex_shader;
    state.shaders.pixel_shader = pixel_shader;
    if (!state.shaders || !linked.emplace(vertex_shader, pixel_shader).second) return {};
    const auto shader = [&](int index) {
      return index >= 0 && index < std::ssize(effect->shaders) ? &effect->shaders[index] : nullptr;
    };
    const Program trial(bin_, {.key = ShaderKey::of(state, VertexLayout::of(Attribute::Position), false),
                               .vertex_effect = shader(vertex_shader),
                               .pixel_effect = shader(pixel_shader)});
    in_use_ = nullptr;
    return trial.usable() ? std::string() : trial.errors();
  };
  for (const effect::Technique& technique : effect->techniques) {
    for (const effect::Pass& pass : technique.passes) {
      std::vector<int> vertex_shaders{-1}, pixel_shaders{-1};
      for (const effect::StateAssignment& assignment : pass.states) {
        if (assignment.state_class == effect::StateClass::VertexShader)
          vertex_shaders = effect::shaders_of(assignment, *effect);
        if (assignment.state_class == effect::StateClass::PixelShader)
          pixel_shaders = effect::shaders_of(assignment, *effect);
      }
      // Each shader that the pass may set, beside the first that the other stage may set.
      for (int vertex_shader : vertex_shaders) {
        if (std::string errors = link(vertex_shader, pixel_shaders[0]); !errors.empty()) return errors;
      }
      for (int pixel_shader : pixel_shaders) {
        if (std::string errors = link(vertex_shaders[0], pixel_shader); !errors.empty()) return errors;
      }
    }
  }
  return {};
}

}  // namespace gfx::gl

#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/gfx/effect/shader_pass.h"
#include "platform/gfx/lighting.h"
#include "platform/gfx/render_states.h"
#include "platform/gfx/texture_stage.h"
#include "platform/image/argb.h"
#include "platform/math/matrix.h"
#include "platform/math/plane.h"

namespace gfx {

class Texture;

/// The part of the state that bears on every draw.
struct PixelState {
  Viewport viewport;
  Scissor scissor;
  Cull cull = Cull::CounterClockwise;
  Shading shading = Shading::Gouraud;
  bool specular = false;  ///< Whether the specular colour is added after the stages.
  ColorMask color_mask;
  Blend blend;
  AlphaTest alpha_test;
  Depth depth;
  Stencil stencil;
  Fog fog;

  std::array<std::shared_ptr<Texture>, sampler_count> textures;
  std::array<Sampler, sampler_count> samplers;
  std::array<Stage, stage_count> stages{{{.color = {StageOp::Modulate}, .alpha = {StageOp::SelectArg1}},
                                         {.coordinates = 1},
                                         {.coordinates = 2},
                                         {.coordinates = 3},
                                         {.coordinates = 4}}};
  uint32_t texture_factor = argb::white;
  Greyscale greyscale;
  /// The shaders of a Direct3D 9 effect's pass, which take the place of the device's own stages they stand for.
  effect::ShaderPass shaders;

  bool operator==(const PixelState&) const = default;
};

/// Keeps what lies on the positive side of a plane in world space.
struct ClipPlane {
  bool enabled = false;
  math::Plane plane;

  bool operator==(const ClipPlane&) const = default;
};

/// The part of the state that screen vertices pass by.
struct SceneState {
  math::Matrix world;
  math::Matrix view;
  math::Matrix projection;
  /// Each stage's coordinates become (u, v, 1, 0) times its matrix, so the third row moves them.
  std::array<math::Matrix, stage_count> texture_transforms;
  ClipPlane clip;
  /// What a vertex shader of an effect reads.
  std::array<std::shared_ptr<Texture>, vertex_sampler_count> vertex_textures;
  std::array<Sampler, vertex_sampler_count> vertex_samplers;

  bool lighting = true;
  uint32_t ambient = 0;
  Material material;
  Lights lights;

  bool operator==(const SceneState&) const = default;
};

/// All that decides how a draw looks, as plain values that start at the device's defaults. Read and assign them freely,
/// and guard them with `Scoped`: nothing happens until the next draw, which pays only for what really changed.
struct State : PixelState, SceneState {
  /// The texture and the sampler that Direct3D numbers so (see `sampler_index`); null for a number that names none.
  std::shared_ptr<Texture>* texture_of_sampler(uint32_t number) { return at(textures, vertex_textures, number); }
  const std::shared_ptr<Texture>* texture_of_sampler(uint32_t number) const {
    return at(textures, vertex_textures, number);
  }
  Sampler* sampler(uint32_t number) { return at(samplers, vertex_samplers, number); }
  const Sampler* sampler(uint32_t number) const { return at(samplers, vertex_samplers, number); }

  bool operator==(const State&) const = default;

 private:
  static auto at(auto& pixel, auto& vertex, uint32_t number) -> decltype(&pixel[0]) {
    const int index = sampler_index(number);
    if (index < 0) return nullptr;
    return index < sampler_count ? &pixel[index] : &vertex[index - sampler_count];
  }
};

}  // namespace gfx

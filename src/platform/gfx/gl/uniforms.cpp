/*
 * Turns the drawing state into the vectors and matrices that a generated program reads, and sends
 * those that changed. StateUniforms::load() picks the groups that matter for the draw, the helpers
 * above it pack them in the layout the shader source expects, and Uniform compares the bytes with
 * what it sent last. The packing and the GLSL must change together, because only array positions
 * tie them to each other.
 */
#include "platform/gfx/gl/uniforms.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/gfx/gl/shader_key.h"
#include "platform/gfx/gl/shader_source.h"

namespace gfx::gl {
namespace {

using math::Matrix;
using math::Vector3;
using math::Vector4;

Vector4 vector_of(const Color& color) { return {color.r, color.g, color.b, color.a}; }
Vector4 vector_of(uint32_t argb) { return vector_of(Color::from_argb(argb)); }
Vector4 vector_of(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }

// A matrix without an inverse is transposed as it is, so a flattened world still yields finite
// numbers.
Matrix inverse_transpose(const Matrix& matrix) { return transpose(inverse(matrix).value_or(matrix)); }

/// The scale and the offset that take a position to OpenGL's clip space, where pixel centres lie half a pixel further
/// on, the picture is upside down and depth runs from -1 to 1.
std::array<Vector4, 2> placement(const PixelState& state, bool on_screen) {
  const Viewport& viewport = state.viewport;
  // A width of 640 makes pixel_x 0.003125. With the viewport at 0, screen x 0 then lands on 0.5 *
  // 0.003125 - 1 = -0.9984375, the centre of the first column. The lower bound of 1 keeps an empty
  // viewport from dividing by zero.
  const float pixel_x = 2.0f / std::max(viewport.width, 1);
  const float pixel_y = 2.0f / std::max(viewport.height, 1);
  // The bias is in depths from 0 to 1, so it doubles along with them: 0.001 becomes 0.002.
  const float depth_offset = state.depth.test ? 2 * state.depth.bias - 1 : -1;
  // The shader has projected scene vertices by then, so they need only the half pixel, the turned
  // y and the depth range. It multiplies the offset by w, which lets the offset survive the
  // perspective division.
  if (!on_screen) return {{{1, -1, 2}, {pixel_x / 2, pixel_y / 2, depth_offset}}};

  // Without the depth test, no depth cuts a screen vertex off.
  return {{{pixel_x, pixel_y, state.depth.test ? 2.0f : 0.0f},
           {(0.5f - viewport.x) * pixel_x - 1, (0.5f - viewport.y) * pixel_y - 1, depth_offset}}};
}

// The shader finds these by their place, from light + 0 to light + 6. The direction is negated to
// point towards the light, as the shader's dot products want it, and the cone angles are halved
// because theta and phi span the whole cone: 60 degrees is sent as cos 30, about 0.866.
std::array<Vector4, vectors_per_light> in_view_space(const Light& light, const Matrix& view) {
  return {vector_of(light.diffuse),
          vector_of(light.specular),
          vector_of(light.ambient),
          vector_of(transform(light.position, view).xyz(), light.range),
          vector_of(-normalize(transform_normal(light.direction, view)), light.falloff),
          {light.attenuation0, light.attenuation1, light.attenuation2},
          {std::cos(light.theta / 2), std::cos(light.phi / 2)}};
}

/// The colour that a surface has without any light.
Vector4 unlit_color(const Material& material, const Color& ambient) {
  return vector_of(material.emissive) +
         Vector4{material.ambient.r * ambient.r, material.ambient.g * ambient.g, material.ambient.b * ambient.b};
}

Vector4 fog_terms(const Fog& fog) {
  // Stands in for the infinite slope when start and end coincide. Otherwise a start of 10 and an
  // end of 60 give 1 / 50 = 0.02.
  constexpr float sudden = 1e20f;
  return {fog.end, fog.end == fog.start ? sudden : 1 / (fog.end - fog.start), fog.density};
}

}  // namespace

Uniform::Uniform(uint32_t program, const char* name) : location_(glGetUniformLocation(program, name)) {}

void Uniform::set(std::span<const Vector4> vectors) {
  // The first element is touched only after is_news() has ruled out an empty span.
  if (is_news(std::as_bytes(vectors))) glUniform4fv(location_, vectors.size(), &vectors[0].x);
}

void Uniform::set(std::span<const Matrix> matrices) {
  // GL_TRUE because the matrices are stored row by row; the shaders accordingly write vector *
  // matrix.
  if (is_news(std::as_bytes(matrices))) glUniformMatrix4fv(location_, matrices.size(), GL_TRUE, matrices[0].m[0]);
}

bool Uniform::is_news(std::span<const std::byte> value) {
  if (location_ < 0 || value.empty()) return false;
  // A program keeps its uniforms while another is in use, so the remembered bytes stay valid
  // across program changes. A true result records the value as sent, so the caller must then send
  // it.
  if (value.size() == sent_.size() && std::memcmp(value.data(), sent_.data(), value.size()) == 0) return false;
  sent_.assign(value.begin(), value.end());
  return true;
}

void StateUniforms::load(const State& state, bool on_screen) {
  placement_.set(placement(state, on_screen));
  if (!on_screen) load_transforms(state);
  // A program that does not read the material is spared the work on the lights too.
  if (material_) load_lighting(state);
  load_coloring(state);
}

void StateUniforms::load_transforms(const SceneState& state) {
  const Matrix world_view = state.world * state.view;
  world_view_.set(world_view);
  projection_.set(state.projection);
  texture_transforms_.set(state.texture_transforms);
  if (normal_transform_) normal_transform_.set(inverse_transpose(world_view));
  if (clip_plane_) {
    // The plane is moved into view space, where the shader measures it against eye.
    const math::Plane plane = transform_plane(state.clip.plane, inverse_transpose(state.view));
    clip_plane_.set(vector_of(plane.normal(), plane.d));
  }
}

void StateUniforms::load_lighting(const SceneState& state) {
  const Material& material = state.material;
  material_.set(std::array{vector_of(material.diffuse), vector_of(material.ambient), vector_of(material.specular),
                           unlit_color(material, Color::from_argb(state.ambient)), Vector4{material.power}});

  std::array<Vector4, light_count * vectors_per_light> vectors;
  auto end = vectors.begin();
  // Lights that are off leave no gap. With only slots 0 and 5 on, slot 5 fills vectors 7 to 13,
  // and the shader knows it as its second light. The order must stay that of the key's lights.
  for (const LightSlot& slot : state.lights) {
    if (kind_of(slot) != LightKind::None) end = std::ranges::copy(in_view_space(slot.light, state.view), end).out;
  }
  lights_.set(std::span(vectors.begin(), end));
}

void StateUniforms::load_coloring(const PixelState& state) {
  if (fog_) fog_.set(fog_terms(state.fog));
  if (fog_color_) fog_color_.set(vector_of(state.fog.color));
  if (texture_factor_) texture_factor_.set(vector_of(state.texture_factor));
  if (alpha_reference_) alpha_reference_.set(Vector4{static_cast<float>(state.alpha_test.reference)});
  if (greyscale_) greyscale_.set(Vector4{std::clamp(state.greyscale.strength, 0.0f, 1.0f)});
  // Uniform::set() would ignore an absent uniform anyway; the test saves the conversions.
  if (stage_constants_) {
    std::array<Vector4, stage_count> constants;
    std::ranges::transform(state.stages, constants.begin(),
                           [](const Stage& stage) { return vector_of(stage.constant); });
    stage_constants_.set(constants);
  }
}

}  // namespace gfx::gl

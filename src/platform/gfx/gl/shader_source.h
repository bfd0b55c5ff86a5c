#pragma once

#include <string>

#include "platform/gfx/effect/description.h"
#include "platform/gfx/gl/shader_key.h"

namespace gfx::gl {

inline constexpr int vectors_per_light = 7;
/// The texture coordinates that an effect's vertex shader hands to its pixel shader.
inline constexpr int effect_texcoord_count = 8;

/// What a program is made from: the fixed function as the key describes it, with an effect's shaders in place of
/// its halves, if any.
struct Recipe {
  ShaderKey key;
  /// The shaders of a Direct3D 9 effect's pass, each in place of the device's own stage.
  const effect::Shader* vertex_effect = nullptr;
  const effect::Shader* pixel_effect = nullptr;

  bool has_effect_shaders() const { return vertex_effect || pixel_effect; }
};

/// GLSL. Both halves declare all that they might need and leave it to the compiler to drop the rest.
std::string vertex_shader_source(const Recipe& recipe);
std::string pixel_shader_source(const Recipe& recipe);

/// The vertex and pixel halves of a Direct3D 9 effect's shaders, wrapped as the device runs them.
std::string effect_vertex_source(const Recipe& recipe);
std::string effect_pixel_source(const Recipe& recipe);

/// The vertex's attributes, each present or constant; the line that takes `v_position` to OpenGL's clip space.
std::string vertex_inputs(const ShaderKey& key);
std::string_view vertex_placement();

/// The fixed function's pixel uniforms and output, and the end of its `main`: alpha test, fog and output.
std::string pixel_declarations();
std::string pixel_ending(const ShaderKey& key);

/// What both halves begin with. `direction` is that of the varyings: "out" or "in".
std::string shared_declarations(const Recipe& recipe, const char* direction);

}  // namespace gfx::gl

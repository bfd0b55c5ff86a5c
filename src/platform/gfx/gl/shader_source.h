#pragma once

#include <string>

#include "platform/gfx/effect_file.h"
#include "platform/gfx/gl/shader_key.h"

namespace gfx::gl {

inline constexpr int vectors_per_light = 7;

/// What a program is made from: the fixed function as the key describes it, with an effect's pass on top, if any.
struct Recipe {
  ShaderKey key;
  const EffectFile* effect = nullptr;
  const EffectFile::Pass* pass = nullptr;
};

/// GLSL. Both halves declare all that they might need and leave it to the compiler to drop the rest.
std::string vertex_shader_source(const Recipe& recipe);
std::string pixel_shader_source(const Recipe& recipe);

/// What both halves begin with. `direction` is that of the varyings: "out" or "in".
std::string shared_declarations(const Recipe& recipe, const char* direction);

}  // namespace gfx::gl

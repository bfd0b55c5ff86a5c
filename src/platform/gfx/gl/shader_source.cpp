/*
 * Builds the opening that both halves of a program share, so that the names, types and
 * interpolation of their varyings agree when they are linked.
 */
#include "platform/gfx/gl/shader_source.h"

#include <fmt/format.h>

#include <string_view>

namespace gfx::gl {
namespace {

/// u_fog holds the end, 1 / (end - start) and the density.
std::string_view fog_formula(FogMode mode) {
  switch (mode) {
    case FogMode::Exp: return "exp(-d * u_fog.z)";
    case FogMode::Exp2: return "exp(-d * d * u_fog.z * u_fog.z)";
    // Fog from 10 to 20 has x = 20 and y = 0.1, so a distance of 15 gives 0.5; `ff_fog` clamps the
    // rest.
    default: return "(u_fog.x - d) * u_fog.y";
  }
}

}  // namespace

std::string shared_declarations(const Recipe& recipe, const char* direction) {
  // A varying takes one interpolation qualifier, so for colours `flat` replaces this one.
  const std::string_view linear = recipe.key.linear ? "noperspective " : "";
  std::string code =
      fmt::format(R"(#version 330 core
{1} {0} vec4 v_diffuse;
{1} {0} vec4 v_specular;
{3}{0} float v_fog;
uniform vec4 u_fog;
float ff_fog(float d) {{ return clamp({2}, 0.0, 1.0); }}
)",
                  direction, recipe.key.flat ? "flat" : linear, fog_formula(recipe.key.fog_mode), linear);
  for (int i = 0; i < stage_count; ++i) code += fmt::format("{}{} vec2 v_texcoord{};\n", linear, direction, i);
  if (recipe.has_effect_shaders()) {
    code += fmt::format("{0}{1} vec4 fx_texcoord[{3}];\n{2} {1} vec4 fx_color[2];\n", linear, direction,
                        recipe.key.flat ? "flat" : linear, effect_texcoord_count);
  }
  return code;
}

}  // namespace gfx::gl

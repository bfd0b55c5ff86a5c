#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/gfx/gl/shader_source.h"

// An effect's shader is wrapped in a `main` of the device's: it declares the shader's inputs and outputs as plain
// variables, fills the inputs from the vertex or from the stage before, runs the shader, and takes its outputs on to
// OpenGL, as Direct3D's device does around a shader.
namespace gfx::gl {
namespace {

using effect::Usage;
using effect::Varying;

std::string declared(const std::vector<Varying>& varyings) {
  std::string code;
  for (const Varying& varying : varyings) {
    code += fmt::format("{} {};\n", varying.components == 1 ? "float" : "vec4", varying.name);
  }
  return code;
}

/// A vertex's value of a usage; what the vertex lacks is (0, 0, 0, 1).
std::string attribute_for(const Varying& input) {
  if (input.index == 0) {
    switch (input.usage) {
      case Usage::Position: return "vec4(a_position, 1.0)";
      case Usage::Normal: return "vec4(a_normal, 0.0)";
      case Usage::Tangent: return "vec4(a_tangent, 0.0)";
      case Usage::Binormal: return "vec4(a_binormal, 0.0)";
      case Usage::Color: return "a_diffuse";
      case Usage::TexCoord: return "vec4(a_texcoord0, 0.0, 1.0)";
      default: break;
    }
  }
  if (input.index == 1 && input.usage == Usage::Color) return "a_specular";
  if (input.index == 1 && input.usage == Usage::TexCoord) return "vec4(a_texcoord1, 0.0, 1.0)";
  return "vec4(0.0, 0.0, 0.0, 1.0)";
}

std::string assigned(const Varying& varying, const std::string& value) {
  return fmt::format("  {} = {}{};\n", varying.name, value, varying.components == 1 ? ".x" : "");
}

const Varying* output(const effect::Shader& shader, Usage usage, int index) {
  for (const Varying& varying : shader.outputs) {
    if (varying.usage == usage && varying.index == index) return &varying;
  }
  return nullptr;
}

std::string vector_of(const Varying* varying, std::string_view otherwise) {
  if (!varying) return std::string(otherwise);
  return varying->components == 1 ? fmt::format("vec4({})", varying->name) : varying->name;
}

/// What the shader hands on, to the device's pixel stages and to an effect's pixel shader.
/// Below shader model 3, colours are limited to the range 0 to 1 on their way.
std::string handed_on(const effect::Shader& shader) {
  const std::string_view limit = shader.major < 3 ? "clamp({}, 0.0, 1.0)" : "{}";
  std::string code = fmt::format("  v_position = {};\n", vector_of(output(shader, Usage::Position, 0), "vec4(0.0)"));
  code += fmt::format("  v_diffuse = {};\n",
                      fmt::format(fmt::runtime(limit), vector_of(output(shader, Usage::Color, 0), "vec4(1.0)")));
  code += fmt::format("  v_specular = {};\n",
                      fmt::format(fmt::runtime(limit), vector_of(output(shader, Usage::Color, 1), "vec4(0.0)")));
  // There is one fog value, whatever index the translation gives it.
  const auto fogs = std::ranges::find(shader.outputs, Usage::Fog, &Varying::usage);
  const Varying* fog = fogs != shader.outputs.end() ? &*fogs : nullptr;
  code += fmt::format("  v_fog = {};\n", fog ? vector_of(fog, "") + ".x" : "1.0");
  code += "  fx_color[0] = v_diffuse;\n  fx_color[1] = v_specular;\n";
  for (int i = 0; i < effect_texcoord_count; ++i) {
    const std::string value = vector_of(output(shader, Usage::TexCoord, i), "vec4(0.0, 0.0, 0.0, 1.0)");
    code += fmt::format("  fx_texcoord[{}] = {};\n", i, value);
    if (i < stage_count) code += fmt::format("  v_texcoord{} = fx_texcoord[{}].xy;\n", i, i);
  }
  return code;
}

std::string pixel_input(const Varying& input) {
  switch (input.usage) {
    case Usage::TexCoord:
      return input.index < effect_texcoord_count ? fmt::format("fx_texcoord[{}]", input.index) : "vec4(0.0)";
    case Usage::Color: return input.index < 2 ? fmt::format("fx_color[{}]", input.index) : "vec4(0.0)";
    case Usage::Fog: return "vec4(v_fog)";
    case Usage::Face: return "vec4(gl_FrontFacing ? 1.0 : -1.0)";
    default: return "vec4(0.0)";
  }
}

}  // namespace

std::string effect_vertex_source(const Recipe& recipe) {
  const effect::Shader& shader = *recipe.vertex_effect;
  std::string code = shared_declarations(recipe, "out") + vertex_inputs(recipe.key);
  code += "uniform vec4 u_placement[2];\nvec4 v_position;\n";
  code += declared(shader.inputs) + declared(shader.outputs) + shader.glsl + "void main() {\n";
  for (const Varying& input : shader.inputs) code += assigned(input, attribute_for(input));
  code += "  shader_main();\n" + handed_on(shader);
  return code.append(vertex_placement()) + "}\n";
}

std::string effect_pixel_source(const Recipe& recipe) {
  const effect::Shader& shader = *recipe.pixel_effect;
  std::string code = shared_declarations(recipe, "in") + pixel_declarations();
  code += declared(shader.inputs) + declared(shader.outputs) + shader.glsl + "void main() {\n";
  for (const Varying& input : shader.inputs) code += assigned(input, pixel_input(input));
  code += "  shader_main();\n";
  const Varying* color = nullptr;
  for (const Varying& varying : shader.outputs) {
    if (varying.usage == Usage::Color && varying.index == 0) color = &varying;
    if (varying.usage == Usage::Depth) code += fmt::format("  gl_FragDepth = {};\n", varying.name);
  }
  code += fmt::format("  vec4 current = {};\n", vector_of(color, "vec4(0.0)"));
  return code + pixel_ending(recipe.key);
}

}  // namespace gfx::gl

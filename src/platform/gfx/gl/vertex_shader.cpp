/*
 * Writes the GLSL vertex shader for a recipe by joining fixed pieces with lines chosen by its key.
 * The declarations come first, then the lighting functions if the key is lit, then a main() that
 * computes the position, colours, fog and texture coordinates before placing the vertex. The
 * pieces share names such as eye, w and v_position, so their order matters. A recipe with a vertex
 * effect goes to effect_vertex_source() instead, unless its vertices are already on the screen.
 */
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/gfx/gl/shader_source.h"

namespace gfx::gl {
namespace {

struct Input {
  std::string_view type;
  std::string_view name;
  // One number, which the type's constructor spreads over the components.
  std::string_view if_absent;
};

// An entry's index is both its place in key.attributes and its location in the shader, so
// reordering the table changes where vertex data must be bound.
constexpr Input inputs[attribute_count] = {
    {"vec3", "a_position", "0.0"},  {"vec4", "a_screen_position", "0.0"}, {"vec3", "a_normal", "0.0"},
    {"vec4", "a_diffuse", "1.0"},   {"vec4", "a_specular", "0.0"},        {"vec2", "a_texcoord0", "0.0"},
    {"vec2", "a_texcoord1", "0.0"}, {"vec3", "a_tangent", "0.0"},         {"vec3", "a_binormal", "0.0"},
};

// Declared whether or not main() reads them: the location of an unused uniform is -1, and Uniform
// then sends nothing.
constexpr std::string_view declarations = R"(
invariant gl_Position;
uniform vec4 u_placement[2];
uniform mat4 u_world_view;
uniform mat4 u_projection;
uniform mat4 u_texture_transform[5];
uniform vec4 u_clip_plane;
vec4 v_position;
)";

// Lighting happens in view space. Each light has seven vectors, laid out as in uniforms.cpp.
constexpr std::string_view lighting_functions = R"(
uniform mat4 u_normal_transform;
uniform vec4 u_material[5];
vec3 ff_normal, ff_ambient = vec3(0.0), ff_diffuse = vec3(0.0), ff_specular = vec3(0.0);

void ff_shine(int light, vec3 eye, vec3 to_light, float strength) {
  float facing = dot(ff_normal, to_light);
  float highlight = max(dot(ff_normal, normalize(to_light - normalize(eye))), 1e-6);
  ff_diffuse += u_lights[light].rgb * (strength * max(facing, 0.0));
  ff_specular += u_lights[light + 1].rgb * (facing > 0.0 ? strength * pow(highlight, u_material[4].x) : 0.0);
  ff_ambient += u_lights[light + 2].rgb * strength;
}

void ff_directional_light(int light, vec3 eye) { ff_shine(light, eye, u_lights[light + 4].xyz, 1.0); }

void ff_placed_light(int light, vec3 eye, bool spot) {
  vec3 to_light = u_lights[light + 3].xyz - eye;
  float d = length(to_light);
  to_light /= max(d, 1e-12);
  float strength = d > u_lights[light + 3].w ? 0.0 : 1.0 / max(dot(u_lights[light + 5].xyz, vec3(1.0, d, d * d)), 1e-6);
  if (spot) {
    vec2 cone = u_lights[light + 6].xy;
    float rho = dot(to_light, u_lights[light + 4].xyz);
    strength *= rho > cone.x ? 1.0 : rho <= cone.y ? 0.0 : pow((rho - cone.y) / (cone.x - cone.y), u_lights[light + 4].w);
  }
  ff_shine(light, eye, to_light, strength);
}
)";

// The vertex carries 1 / w, with 0 taken as w = 1. v_position keeps w at 1 so that placement works
// in plain pixels; the real w is multiplied in at the end. A stored 0.5 gives w = 2, which the
// division by w cancels in the position but which still makes the varyings interpolate in
// perspective.
constexpr std::string_view screen_position = R"(
  float w = a_screen_position.w == 0.0 ? 1.0 : 1.0 / a_screen_position.w;
  v_position = vec4(a_screen_position.xyz, 1.0);
)";

// Every shader of the scene has these very lines, so that a second pass finds the same depths.
constexpr std::string_view scene_position = R"(
  vec4 eye = vec4(a_position, 1.0) * u_world_view;
  v_position = eye * u_projection;
)";

constexpr std::string_view placement =
    "  gl_Position = vec4(v_position.xyz * u_placement[0].xyz + v_position.w * u_placement[1].xyz, v_position.w);\n";

// Rounding leaves a turned picture a hair in front of depth 0, which must not cut it off.
constexpr std::string_view screen_placement = "  gl_Position.z = max(gl_Position.z, -1.0);\n  gl_Position *= w;\n";

// What the device's own vertex work hands to an effect's pixel shader: coordinates as (u, v, 0, 1).
constexpr std::string_view effect_pixel_inputs = R"(
  for (int i = 0; i < 8; ++i) fx_texcoord[i] = vec4(0.0, 0.0, 0.0, 1.0);
  fx_texcoord[0].xy = v_texcoord0;
  fx_texcoord[1].xy = v_texcoord1;
  fx_texcoord[2].xy = v_texcoord2;
  fx_texcoord[3].xy = v_texcoord3;
  fx_texcoord[4].xy = v_texcoord4;
  fx_color[0] = v_diffuse;
  fx_color[1] = v_specular;
)";

std::string input_declarations(const ShaderKey& key) {
  std::string code;
  for (size_t i = 0; i < attribute_count; ++i) {
    const auto& [type, name, if_absent] = inputs[i];
    // An absent input becomes a constant of the same name, so the later code can read it without
    // asking. With diffuse present the line is "layout(location = 3) in vec4 a_diffuse;", without
    // it "const vec4 a_diffuse = vec4(1.0);", which is opaque white.
    code += key.attributes[i] ? fmt::format("layout(location = {}) in {} {};\n", i, type, name)
                              : fmt::format("const {0} {1} = {0}({2});\n", type, name, if_absent);
  }
  return code;
}

std::string lighting_declarations(const ShaderKey& key) {
  const auto shining = light_count - std::ranges::count(key.lights, LightKind::None);
  // GLSL has no arrays of length zero, and the functions name u_lights even when no light shines,
  // so there is room for at least one light. Two lights need 14 vectors. The array must precede
  // the functions that read it.
  return fmt::format("uniform vec4 u_lights[{}];\n{}", std::max<int>(shining, 1) * vectors_per_light,
                     lighting_functions);
}

std::string lit_colors(const ShaderKey& key) {
  std::string code = "  ff_normal = (vec4(a_normal, 0.0) * u_normal_transform).xyz;\n";
  // Stops at the first None, so the key must list its shining lights without gaps, just as
  // load_lighting() packs them. The third light starts at vector 14.
  for (int i = 0; i < light_count && key.lights[i] != LightKind::None; ++i) {
    code += key.lights[i] == LightKind::Directional
                ? fmt::format("  ff_directional_light({}, eye.xyz);\n", i * vectors_per_light)
                : fmt::format("  ff_placed_light({}, eye.xyz, {});\n", i * vectors_per_light,
                              key.lights[i] == LightKind::Spot);
  }
  // Alpha comes from the vertex or the material and never from the lights. Without specular
  // lighting the colour is multiplied by 0.0, but the specular alpha still passes through.
  return code + fmt::format(R"(
  vec3 color = u_material[3].rgb + u_material[1].rgb * ff_ambient + {0}.rgb * ff_diffuse;
  v_diffuse = clamp(vec4(color, {0}.a), 0.0, 1.0);
  v_specular = clamp(vec4({1}.rgb * {2}, {1}.a), 0.0, 1.0);
)",
                            key.has(Attribute::Diffuse) ? "a_diffuse" : "u_material[0]",
                            key.has(Attribute::Specular) ? "a_specular" : "u_material[2]",
                            key.specular ? "ff_specular" : "0.0");
}

std::string_view fog_value(FogSource source) {
  switch (source) {
    // Vertex measures depth along the view axis and Range the true distance: for eye (3, 0, 4)
    // they give 4 and 5.
    case FogSource::Vertex: return "ff_fog(abs(eye.z))";
    case FogSource::Range: return "ff_fog(length(eye.xyz))";
    case FogSource::SpecularAlpha: return "a_specular.a";
    default: return "1.0";
  }
}

std::string texture_coordinates(const ShaderKey& key) {
  std::string code;
  for (int i = 0; i < stage_count; ++i) {
    const ShaderKey::Stage& stage = key.stages[i];
    // Only two sets of coordinates exist; a stage that asks for a higher one reads the constant
    // (0, 0).
    std::string value = stage.coordinates < 2 ? fmt::format("a_texcoord{}", stage.coordinates) : "vec2(0.0)";
    // The 1.0 in third place makes the matrix's third row the translation: its first two numbers
    // are added to u and v. The matrix goes by the stage, not by the coordinate set, so two stages
    // can move one set differently.
    if (stage.transform) value = fmt::format("(vec4({}, 1.0, 0.0) * u_texture_transform[{}]).xy", value, i);
    code += fmt::format("  v_texcoord{} = {};\n", i, value);
  }
  return code;
}

std::string main_function(const ShaderKey& key, bool for_effect_pixels) {
  std::string code = "void main() {";
  // Only scene_position declares eye. A key for screen vertices must therefore not be lit or
  // clipped, nor take its fog from Vertex or Range, or the shader would not compile.
  code += key.on_screen() ? screen_position : scene_position;
  code += key.lit ? lit_colors(key) : "  v_diffuse = a_diffuse;\n  v_specular = a_specular;\n";
  code += fmt::format("  v_fog = {};\n", fog_value(key.fog));
  code += texture_coordinates(key);
  // OpenGL cuts away what has a negative distance.
  if (key.clipped) code += "  gl_ClipDistance[0] = dot(eye, u_clip_plane);\n";
  // Copies the finished v_ values, so it must follow the colours and the coordinates.
  if (for_effect_pixels) code += effect_pixel_inputs;
  code += placement;
  // Must follow placement: it holds depth at -1 or above while w is still 1, and only then
  // multiplies by the real w.
  if (key.on_screen()) code += screen_placement;
  return code + "}\n";
}

}  // namespace

std::string vertex_inputs(const ShaderKey& key) { return input_declarations(key); }

// Code that adds this line must have declared u_placement and set v_position.
std::string_view vertex_placement() { return placement; }

std::string vertex_shader_source(const Recipe& recipe) {
  const ShaderKey& key = recipe.key;
  // Vertices already on the screen skip the vertex effect, though a pixel effect still applies to
  // them.
  if (recipe.vertex_effect && !key.on_screen()) return effect_vertex_source(recipe);
  std::string code = shared_declarations(recipe, "out") + input_declarations(key);
  code += declarations;
  if (key.lit) code += lighting_declarations(key);
  return code + main_function(key, recipe.pixel_effect != nullptr);
}

}  // namespace gfx::gl

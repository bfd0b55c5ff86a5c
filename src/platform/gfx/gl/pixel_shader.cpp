/*
 * Writes the GLSL source of a pixel shader as text. An effect's shader takes a path of its own;
 * otherwise main is put together from a colour part, either greyscale or the chain of texture
 * stages, and an ending with alpha test, fog and output. The parts share only names in the text:
 * the colour part must leave its result in a vec4 called current, and the ending reads it and
 * closes main.
 */
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "platform/gfx/gl/shader_source.h"

namespace gfx::gl {
namespace {

// The whole set is declared whatever the key needs. Uniforms that the finished shader doesn't use
// get no location, which is how Program learns the stage textures that are really read.
constexpr std::string_view declarations = R"(
uniform sampler2D stage_texture0, stage_texture1, stage_texture2, stage_texture3, stage_texture4;
uniform vec4 u_texture_factor;
uniform vec4 u_stage_constants[5];
uniform vec4 u_fog_color;
uniform vec4 u_alpha_reference;
uniform vec4 u_greyscale;
out vec4 o_color;
)";

// The weights add up to 1, so white stays white. u_greyscale.x goes from 0 for the texture's own
// colours to 1 for full grey, and the diffuse colour tints the result afterwards.
constexpr std::string_view greyscale = R"(
  vec4 texel = texture(stage_texture0, v_texcoord0);
  vec3 grey = vec3(dot(texel.rgb, vec3(0.29891, 0.58661, 0.11448)));
  vec4 current = vec4(mix(texel.rgb, grey, u_greyscale.x), texel.a) * v_diffuse;
)";

std::string argument(StageArg arg, int stage) {
  switch (arg) {
    case StageArg::Diffuse: return "v_diffuse";
    case StageArg::Texture: return fmt::format("texel{}", stage);
    case StageArg::Factor: return "u_texture_factor";
    case StageArg::Specular: return "v_specular";
    case StageArg::Temp: return "temp";
    case StageArg::Constant: return fmt::format("u_stage_constants[{}]", stage);
    // Also the answer for an argument without a case above.
    default: return "current";
  }
}

/// In terms of the arguments {0}, {1} and {2}.
std::string_view formula(StageOp op) {
  // The callers append .rgb or .a to the result, so a formula has to be one vec4 expression that
  // binds tighter than the dot, hence the parentheses around the plain product.
  switch (op) {
    case StageOp::Modulate: return "({1} * {2})";
    case StageOp::Modulate2x: return "min({1} * {2} * 2.0, 1.0)";
    case StageOp::Modulate4x: return "min({1} * {2} * 4.0, 1.0)";
    case StageOp::Add: return "min({1} + {2}, 1.0)";
    case StageOp::BlendCurrentAlpha: return "mix({2}, {1}, current.a)";
    case StageOp::DotProduct3: return "vec4(clamp(4.0 * dot({1}.rgb - 0.5, {2}.rgb - 0.5), 0.0, 1.0))";
    case StageOp::MultiplyAdd: return "min({0} + {1} * {2}, 1.0)";
    case StageOp::Lerp: return "mix({2}, {1}, {0})";
    default: return "{1}";
  }
}

std::string combined(const Combiner& combiner, int stage) {
  // The format is chosen at run time, so fmt can't check it while compiling; it ignores arguments
  // that a formula leaves out. Modulate in stage 0 with texture and diffuse as arguments 1 and 2
  // gives "(texel0 * v_diffuse)".
  return fmt::format(fmt::runtime(formula(combiner.op)), argument(combiner.arg0, stage), argument(combiner.arg1, stage),
                     argument(combiner.arg2, stage));
}

std::string stage_chain(const ShaderKey& key) {
  std::string code = "  vec4 current = v_diffuse, temp = vec4(0.0);\n";
  // The first stage whose colour operation is Disable ends the chain, even if later ones are set.
  for (int i = 0; i < stage_count && key.stages[i].color.op != StageOp::Disable; ++i) {
    const ShaderKey::Stage& stage = key.stages[i];
    // The dot product fills all four components, so it replaces the stage's own alpha operation.
    const Combiner& alpha = stage.color.op == StageOp::DotProduct3 ? stage.color : stage.alpha;
    if (stage.textured) code += fmt::format("  vec4 texel{0} = texture(stage_texture{0}, v_texcoord{0});\n", i);
    code += fmt::format("  {} = vec4({}.rgb, {}.a);\n", stage.into_temp ? "temp" : "current", combined(stage.color, i),
                        combined(alpha, i));
  }
  // Added once after the last stage, and to the colour only, so the alpha test doesn't see it.
  if (key.specular) code += "  current.rgb = min(current.rgb + v_specular.rgb, 1.0);\n";
  return code;
}

/// The condition under which a pixel is dropped.
std::string_view failing(Compare compare) {
  switch (compare) {
    case Compare::Less: return "alpha >= u_alpha_reference.x";
    case Compare::Equal: return "alpha != u_alpha_reference.x";
    case Compare::LessEqual: return "alpha > u_alpha_reference.x";
    case Compare::Greater: return "alpha <= u_alpha_reference.x";
    case Compare::NotEqual: return "alpha == u_alpha_reference.x";
    case Compare::GreaterEqual: return "alpha < u_alpha_reference.x";
    // Never drops each pixel. Always doesn't get here, because alpha_test returns before asking.
    default: return "true";
  }
}

}  // namespace

std::string pixel_declarations() { return std::string(declarations); }

namespace {

std::string alpha_test(Compare compare) {
  if (compare == Compare::Always) return {};
  // Alpha is rounded to a whole number from 0 to 255, so that Equal and NotEqual can match
  // exactly: 0.5 becomes floor(127.5 + 0.5) = 128. The reference is compared on that scale.
  return fmt::format("  float alpha = floor(clamp(current.a, 0.0, 1.0) * 255.0 + 0.5);\n  if ({}) discard;\n",
                     failing(compare));
}

std::string fog(FogSource source) {
  if (source == FogSource::None) return {};
  // A factor of 1 keeps the pixel's colour and 0 leaves only fog; alpha is untouched.
  // gl_FragCoord.w holds 1 / w, so the division gives back the w of the vertex position.
  return fmt::format("  current.rgb = mix(u_fog_color.rgb, current.rgb, {});\n",
                     source == FogSource::Pixel ? "ff_fog(1.0 / gl_FragCoord.w)" : "clamp(v_fog, 0.0, 1.0)");
}

}  // namespace

std::string pixel_ending(const ShaderKey& key) {
  return alpha_test(key.alpha_test) + fog(key.fog) + "  o_color = current;\n}\n";
}

std::string pixel_shader_source(const Recipe& recipe) {
  const ShaderKey& key = recipe.key;
  if (recipe.pixel_effect) return effect_pixel_source(recipe);
  std::string code = shared_declarations(recipe, "in").append(declarations);
  code += "void main() {\n" + (key.greyscale ? std::string(greyscale) : stage_chain(key));
  return code + pixel_ending(key);
}

}  // namespace gfx::gl

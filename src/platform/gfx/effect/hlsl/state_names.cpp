#include "platform/gfx/effect/hlsl/state_names.h"

#include <initializer_list>

#include "platform/gfx/effect/hlsl/lexer.h"
#include "platform/gfx/effect/states.h"

namespace gfx::effect::hlsl {
namespace {

using V = StateValue;
using C = StateClass;

/// The states of a class whose values are of one kind, by Direct3D's numbers; states not listed take numbers.
struct Kind {
  C state_class;
  V value;
  std::initializer_list<uint32_t> operations;
};

const Kind kinds[] = {
    {C::Render, V::Bool, {14,  15,  16,  26,  27,  28,  29,  48,  52,  136, 137, 141,
                          142, 143, 156, 157, 161, 167, 174, 176, 184, 185, 194, 206}},
    {C::Render, V::DepthBuffer, {7}},
    {C::Render, V::Fill, {8}},
    {C::Render, V::Shade, {9}},
    {C::Render, V::Blend, {19, 20, 207, 208}},
    {C::Render, V::Cull, {22}},
    {C::Render, V::Compare, {23, 25, 56, 189}},
    {C::Render, V::Color, {34, 60, 139, 193}},
    {C::Render, V::Fog, {35, 140}},
    {C::Render, V::Stencil, {53, 54, 55, 186, 187, 188}},
    {C::Render, V::Wrap, {128, 129, 130, 131, 132, 133, 134, 135, 198, 199, 200, 201, 202, 203, 204, 205}},
    {C::Render, V::MaterialSource, {145, 146, 147, 148}},
    {C::Render, V::VertexBlend, {151}},
    {C::Render, V::PatchEdge, {163}},
    {C::Render, V::ColorWrite, {168, 190, 191, 192}},
    {C::Render, V::BlendOp, {171, 209}},
    {C::Render, V::Degree, {172, 173}},
    {C::TextureStage, V::TextureOp, {1, 4}},
    {C::TextureStage, V::TextureArgument, {2, 3, 5, 6, 26, 27, 28}},
    {C::TextureStage, V::TexCoordIndex, {11}},
    {C::TextureStage, V::TransformFlags, {24}},
    {C::TextureStage, V::Color, {32}},
    {C::Sampler, V::Address, {1, 2, 3}},
    {C::Sampler, V::Color, {4}},
    {C::Sampler, V::Filter, {5, 6, 7}},
    {C::Sampler, V::Bool, {11}},
    {C::Light, V::LightType, {static_cast<uint32_t>(LightMember::Type)}},
    {C::Light,
     V::Vector,
     {static_cast<uint32_t>(LightMember::Diffuse), static_cast<uint32_t>(LightMember::Specular),
      static_cast<uint32_t>(LightMember::Ambient), static_cast<uint32_t>(LightMember::Position),
      static_cast<uint32_t>(LightMember::Direction)}},
    {C::Material,
     V::Vector,
     {static_cast<uint32_t>(MaterialMember::Diffuse), static_cast<uint32_t>(MaterialMember::Ambient),
      static_cast<uint32_t>(MaterialMember::Specular), static_cast<uint32_t>(MaterialMember::Emissive)}},
};

// Transforms by Direct3D's numbers of their first: texture stage 0's and world matrix 0's.
constexpr uint32_t texture_transform = 16, world_transform = 256;

V value_of(C state_class, uint32_t operation) {
  switch (state_class) {
    case C::Texture: return V::Texture;
    case C::SetSampler: return V::Sampler;
    case C::VertexShader:
    case C::PixelShader: return V::Shader;
    case C::Transform: return V::Matrix;
    case C::LightEnable: return V::Bool;
    case C::VertexShaderConstant:
    case C::PixelShaderConstant: return V::Constants;
    default: break;
  }
  for (const Kind& kind : kinds) {
    if (kind.state_class != state_class) continue;
    for (uint32_t candidate : kind.operations) {
      if (candidate == operation) return kind.value;
    }
  }
  return V::Number;
}

bool is_indexed(C state_class, uint32_t operation) {
  switch (state_class) {
    case C::TextureStage:
    case C::Sampler:
    case C::Texture:
    case C::SetSampler:
    case C::Light:
    case C::LightEnable:
    case C::VertexShaderConstant:
    case C::PixelShaderConstant: return true;
    case C::Transform: return operation == texture_transform || operation == world_transform;
    default: return false;
  }
}

struct Word {
  std::string_view word;
  uint32_t number;
};

struct Words {
  StateValue value;
  std::initializer_list<Word> words;
};

// The words of Direct3D's enumerations, without their prefixes, as effects write them.
const Words state_words[] = {
    {V::Bool, {{"True", 1}, {"False", 0}}},
    {V::DepthBuffer, {{"True", 1}, {"False", 0}, {"UseW", 2}}},
    {V::Blend,
     {{"Zero", 1},
      {"One", 2},
      {"SrcColor", 3},
      {"InvSrcColor", 4},
      {"SrcAlpha", 5},
      {"InvSrcAlpha", 6},
      {"DestAlpha", 7},
      {"InvDestAlpha", 8},
      {"DestColor", 9},
      {"InvDestColor", 10},
      {"SrcAlphaSat", 11},
      {"BothSrcAlpha", 12},
      {"BothInvSrcAlpha", 13},
      {"BlendFactor", 14},
      {"InvBlendFactor", 15}}},
    {V::BlendOp, {{"Add", 1}, {"Subtract", 2}, {"RevSubtract", 3}, {"Min", 4}, {"Max", 5}}},
    {V::Compare,
     {{"Never", 1},
      {"Less", 2},
      {"Equal", 3},
      {"LessEqual", 4},
      {"Greater", 5},
      {"NotEqual", 6},
      {"GreaterEqual", 7},
      {"Always", 8}}},
    {V::Cull, {{"None", 1}, {"CW", 2}, {"CCW", 3}}},
    {V::Fill, {{"Point", 1}, {"Wireframe", 2}, {"Solid", 3}}},
    {V::Shade, {{"Flat", 1}, {"Gouraud", 2}, {"Phong", 3}}},
    {V::Fog, {{"None", 0}, {"Exp", 1}, {"Exp2", 2}, {"Linear", 3}}},
    {V::Stencil,
     {{"Keep", 1},
      {"Zero", 2},
      {"Replace", 3},
      {"IncrSat", 4},
      {"DecrSat", 5},
      {"Invert", 6},
      {"Incr", 7},
      {"Decr", 8}}},
    {V::MaterialSource, {{"Material", 0}, {"Color1", 1}, {"Color2", 2}}},
    {V::ColorWrite, {{"Red", 1}, {"Green", 2}, {"Blue", 4}, {"Alpha", 8}}},
    {V::Wrap, {{"U", 1}, {"V", 2}, {"W", 4}, {"Coord0", 1}, {"Coord1", 2}, {"Coord2", 4}, {"Coord3", 8}}},
    {V::VertexBlend,
     {{"Disable", 0}, {"1Weights", 1}, {"2Weights", 2}, {"3Weights", 3}, {"Tweening", 255}, {"0Weights", 256}}},
    {V::PatchEdge, {{"Discrete", 0}, {"Continuous", 1}}},
    {V::Degree, {{"Linear", 1}, {"Quadratic", 2}, {"Cubic", 3}, {"Quintic", 5}}},
    {V::Address, {{"Wrap", 1}, {"Mirror", 2}, {"Clamp", 3}, {"Border", 4}, {"MirrorOnce", 5}}},
    {V::Filter,
     {{"None", 0}, {"Point", 1}, {"Linear", 2}, {"Anisotropic", 3}, {"PyramidalQuad", 6}, {"GaussianQuad", 7}}},
    {V::TextureOp,
     {{"Disable", 1},
      {"SelectArg1", 2},
      {"SelectArg2", 3},
      {"Modulate", 4},
      {"Modulate2x", 5},
      {"Modulate4x", 6},
      {"Add", 7},
      {"AddSigned", 8},
      {"AddSigned2x", 9},
      {"Subtract", 10},
      {"AddSmooth", 11},
      {"BlendDiffuseAlpha", 12},
      {"BlendTextureAlpha", 13},
      {"BlendFactorAlpha", 14},
      {"BlendTextureAlphaPM", 15},
      {"BlendCurrentAlpha", 16},
      {"Premodulate", 17},
      {"ModulateAlpha_AddColor", 18},
      {"ModulateColor_AddAlpha", 19},
      {"ModulateInvAlpha_AddColor", 20},
      {"ModulateInvColor_AddAlpha", 21},
      {"BumpEnvMap", 22},
      {"BumpEnvMapLuminance", 23},
      {"DotProduct3", 24},
      {"MultiplyAdd", 25},
      {"Lerp", 26}}},
    {V::TextureArgument,
     {{"Diffuse", 0},
      {"Current", 1},
      {"Texture", 2},
      {"TFactor", 3},
      {"Specular", 4},
      {"Temp", 5},
      {"Constant", 6},
      {"Complement", 0x10},
      {"AlphaReplicate", 0x20}}},
    {V::TexCoordIndex,
     {{"PassThru", 0},
      {"CameraSpaceNormal", 0x10000},
      {"CameraSpacePosition", 0x20000},
      {"CameraSpaceReflectionVector", 0x30000},
      {"SphereMap", 0x40000}}},
    {V::TransformFlags,
     {{"Disable", 0}, {"Count1", 1}, {"Count2", 2}, {"Count3", 3}, {"Count4", 4}, {"Projected", 256}}},
    {V::LightType, {{"Point", 1}, {"Spot", 2}, {"Directional", 3}}},
};

}  // namespace

std::optional<StateName> find_state(std::string_view name, bool in_sampler_state) {
  // Without a letter, the registers of floats.
  const StateInfo* info = equal_ignoring_case(name, "VertexShaderConstant")  ? state_named("VertexShaderConstantF")
                          : equal_ignoring_case(name, "PixelShaderConstant") ? state_named("PixelShaderConstantF")
                                                                             : state_named(name);
  if (!info) return std::nullopt;
  // A sampler_state block sets the sampler's own states and its texture, no others.
  if (in_sampler_state && info->state_class != C::Sampler && info->state_class != C::Texture) return std::nullopt;
  return StateName{info->state_class, info->operation, value_of(info->state_class, info->operation),
                   !in_sampler_state && is_indexed(info->state_class, info->operation)};
}

std::optional<uint32_t> find_state_word(StateValue value, std::string_view word) {
  for (const Words& words : state_words) {
    if (words.value != value) continue;
    for (const Word& candidate : words.words) {
      if (equal_ignoring_case(candidate.word, word)) return candidate.number;
    }
  }
  return std::nullopt;
}

}  // namespace gfx::effect::hlsl

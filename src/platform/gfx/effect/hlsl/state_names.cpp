#include "platform/gfx/effect/hlsl/state_names.h"

#include "platform/gfx/effect/hlsl/lexer.h"

namespace gfx::effect::hlsl {
namespace {

using V = StateValue;
using C = StateClass;

struct Entry {
  std::string_view name;
  StateName state;
};

constexpr StateName render(uint32_t number, V value) { return {C::Render, number, value, false}; }
constexpr StateName stage(uint32_t number, V value) { return {C::TextureStage, number, value, true}; }
constexpr StateName sampler(uint32_t number, V value) { return {C::Sampler, number, value, true}; }
constexpr StateName light(LightMember member, V value) {
  return {C::Light, static_cast<uint32_t>(member), value, true};
}
constexpr StateName material(MaterialMember member, V value) {
  return {C::Material, static_cast<uint32_t>(member), value, false};
}

// Direct3D's render states by their numbers.
constexpr Entry render_states[] = {
    {"ZEnable", render(7, V::DepthBuffer)},
    {"FillMode", render(8, V::Fill)},
    {"ShadeMode", render(9, V::Shade)},
    {"ZWriteEnable", render(14, V::Bool)},
    {"AlphaTestEnable", render(15, V::Bool)},
    {"LastPixel", render(16, V::Bool)},
    {"SrcBlend", render(19, V::Blend)},
    {"DestBlend", render(20, V::Blend)},
    {"CullMode", render(22, V::Cull)},
    {"ZFunc", render(23, V::Compare)},
    {"AlphaRef", render(24, V::Number)},
    {"AlphaFunc", render(25, V::Compare)},
    {"DitherEnable", render(26, V::Bool)},
    {"AlphaBlendEnable", render(27, V::Bool)},
    {"FogEnable", render(28, V::Bool)},
    {"SpecularEnable", render(29, V::Bool)},
    {"FogColor", render(34, V::Color)},
    {"FogTableMode", render(35, V::Fog)},
    {"FogStart", render(36, V::Number)},
    {"FogEnd", render(37, V::Number)},
    {"FogDensity", render(38, V::Number)},
    {"RangeFogEnable", render(48, V::Bool)},
    {"StencilEnable", render(52, V::Bool)},
    {"StencilFail", render(53, V::Stencil)},
    {"StencilZFail", render(54, V::Stencil)},
    {"StencilPass", render(55, V::Stencil)},
    {"StencilFunc", render(56, V::Compare)},
    {"StencilRef", render(57, V::Number)},
    {"StencilMask", render(58, V::Number)},
    {"StencilWriteMask", render(59, V::Number)},
    {"TextureFactor", render(60, V::Color)},
    {"Wrap0", render(128, V::Wrap)},
    {"Wrap1", render(129, V::Wrap)},
    {"Wrap2", render(130, V::Wrap)},
    {"Wrap3", render(131, V::Wrap)},
    {"Wrap4", render(132, V::Wrap)},
    {"Wrap5", render(133, V::Wrap)},
    {"Wrap6", render(134, V::Wrap)},
    {"Wrap7", render(135, V::Wrap)},
    {"Clipping", render(136, V::Bool)},
    {"Lighting", render(137, V::Bool)},
    {"Ambient", render(139, V::Color)},
    {"FogVertexMode", render(140, V::Fog)},
    {"ColorVertex", render(141, V::Bool)},
    {"LocalViewer", render(142, V::Bool)},
    {"NormalizeNormals", render(143, V::Bool)},
    {"DiffuseMaterialSource", render(145, V::MaterialSource)},
    {"SpecularMaterialSource", render(146, V::MaterialSource)},
    {"AmbientMaterialSource", render(147, V::MaterialSource)},
    {"EmissiveMaterialSource", render(148, V::MaterialSource)},
    {"VertexBlend", render(151, V::VertexBlend)},
    {"ClipPlaneEnable", render(152, V::Number)},
    {"PointSize", render(154, V::Number)},
    {"PointSize_Min", render(155, V::Number)},
    {"PointSpriteEnable", render(156, V::Bool)},
    {"PointScaleEnable", render(157, V::Bool)},
    {"PointScale_A", render(158, V::Number)},
    {"PointScale_B", render(159, V::Number)},
    {"PointScale_C", render(160, V::Number)},
    {"MultiSampleAntialias", render(161, V::Bool)},
    {"MultiSampleMask", render(162, V::Number)},
    {"PatchEdgeStyle", render(163, V::PatchEdge)},
    {"DebugMonitorToken", render(165, V::Number)},
    {"PointSize_Max", render(166, V::Number)},
    {"IndexedVertexBlendEnable", render(167, V::Bool)},
    {"ColorWriteEnable", render(168, V::ColorWrite)},
    {"TweenFactor", render(170, V::Number)},
    {"BlendOp", render(171, V::BlendOp)},
    {"PositionDegree", render(172, V::Degree)},
    {"NormalDegree", render(173, V::Degree)},
    {"ScissorTestEnable", render(174, V::Bool)},
    {"SlopeScaleDepthBias", render(175, V::Number)},
    {"AntialiasedLineEnable", render(176, V::Bool)},
    {"MinTessellationLevel", render(178, V::Number)},
    {"MaxTessellationLevel", render(179, V::Number)},
    {"AdaptiveTess_X", render(180, V::Number)},
    {"AdaptiveTess_Y", render(181, V::Number)},
    {"AdaptiveTess_Z", render(182, V::Number)},
    {"AdaptiveTess_W", render(183, V::Number)},
    {"EnableAdaptiveTessellation", render(184, V::Bool)},
    {"TwoSidedStencilMode", render(185, V::Bool)},
    {"CCW_StencilFail", render(186, V::Stencil)},
    {"CCW_StencilZFail", render(187, V::Stencil)},
    {"CCW_StencilPass", render(188, V::Stencil)},
    {"CCW_StencilFunc", render(189, V::Compare)},
    {"ColorWriteEnable1", render(190, V::ColorWrite)},
    {"ColorWriteEnable2", render(191, V::ColorWrite)},
    {"ColorWriteEnable3", render(192, V::ColorWrite)},
    {"BlendFactor", render(193, V::Color)},
    {"SRGBWriteEnable", render(194, V::Bool)},
    {"DepthBias", render(195, V::Number)},
    {"Wrap8", render(198, V::Wrap)},
    {"Wrap9", render(199, V::Wrap)},
    {"Wrap10", render(200, V::Wrap)},
    {"Wrap11", render(201, V::Wrap)},
    {"Wrap12", render(202, V::Wrap)},
    {"Wrap13", render(203, V::Wrap)},
    {"Wrap14", render(204, V::Wrap)},
    {"Wrap15", render(205, V::Wrap)},
    {"SeparateAlphaBlendEnable", render(206, V::Bool)},
    {"SrcBlendAlpha", render(207, V::Blend)},
    {"DestBlendAlpha", render(208, V::Blend)},
    {"BlendOpAlpha", render(209, V::BlendOp)},
};

// Direct3D's texture stage states by their numbers.
constexpr Entry stage_states[] = {
    {"ColorOp", stage(1, V::TextureOp)},
    {"ColorArg1", stage(2, V::TextureArgument)},
    {"ColorArg2", stage(3, V::TextureArgument)},
    {"AlphaOp", stage(4, V::TextureOp)},
    {"AlphaArg1", stage(5, V::TextureArgument)},
    {"AlphaArg2", stage(6, V::TextureArgument)},
    {"BumpEnvMat00", stage(7, V::Number)},
    {"BumpEnvMat01", stage(8, V::Number)},
    {"BumpEnvMat10", stage(9, V::Number)},
    {"BumpEnvMat11", stage(10, V::Number)},
    {"TexCoordIndex", stage(11, V::TexCoordIndex)},
    {"BumpEnvLScale", stage(22, V::Number)},
    {"BumpEnvLOffset", stage(23, V::Number)},
    {"TextureTransformFlags", stage(24, V::TransformFlags)},
    {"ColorArg0", stage(26, V::TextureArgument)},
    {"AlphaArg0", stage(27, V::TextureArgument)},
    {"ResultArg", stage(28, V::TextureArgument)},
    {"Constant", stage(32, V::Color)},
};

// Direct3D's sampler states by their numbers.
constexpr Entry sampler_states[] = {
    {"AddressU", sampler(1, V::Address)},   {"AddressV", sampler(2, V::Address)},
    {"AddressW", sampler(3, V::Address)},   {"BorderColor", sampler(4, V::Color)},
    {"MagFilter", sampler(5, V::Filter)},   {"MinFilter", sampler(6, V::Filter)},
    {"MipFilter", sampler(7, V::Filter)},   {"MipMapLodBias", sampler(8, V::Number)},
    {"MaxMipLevel", sampler(9, V::Number)}, {"MaxAnisotropy", sampler(10, V::Number)},
    {"SRGBTexture", sampler(11, V::Bool)},  {"ElementIndex", sampler(12, V::Number)},
    {"DMapOffset", sampler(13, V::Number)},
};

// Transforms by Direct3D's numbers of their first: the view, the projection, texture stage 0 and world matrix 0.
constexpr uint32_t view_transform = 2, projection_transform = 3, texture_transform = 16, world_transform = 256;

constexpr Entry other_states[] = {
    {"Texture", {C::Texture, 0, V::Texture, true}},
    {"Sampler", {C::SetSampler, 0, V::Sampler, true}},
    {"VertexShader", {C::VertexShader, 0, V::Shader, false}},
    {"PixelShader", {C::PixelShader, 0, V::Shader, false}},
    {"WorldTransform", {C::Transform, world_transform, V::Matrix, true}},
    {"ViewTransform", {C::Transform, view_transform, V::Matrix, false}},
    {"ProjectionTransform", {C::Transform, projection_transform, V::Matrix, false}},
    {"TextureTransform", {C::Transform, texture_transform, V::Matrix, true}},
    {"LightType", light(LightMember::Type, V::LightType)},
    {"LightDiffuse", light(LightMember::Diffuse, V::Vector)},
    {"LightSpecular", light(LightMember::Specular, V::Vector)},
    {"LightAmbient", light(LightMember::Ambient, V::Vector)},
    {"LightPosition", light(LightMember::Position, V::Vector)},
    {"LightDirection", light(LightMember::Direction, V::Vector)},
    {"LightRange", light(LightMember::Range, V::Number)},
    {"LightFalloff", light(LightMember::Falloff, V::Number)},
    {"LightAttenuation0", light(LightMember::Attenuation0, V::Number)},
    {"LightAttenuation1", light(LightMember::Attenuation1, V::Number)},
    {"LightAttenuation2", light(LightMember::Attenuation2, V::Number)},
    {"LightTheta", light(LightMember::Theta, V::Number)},
    {"LightPhi", light(LightMember::Phi, V::Number)},
    {"LightEnable", {C::LightEnable, 0, V::Bool, true}},
    {"MaterialDiffuse", material(MaterialMember::Diffuse, V::Vector)},
    {"MaterialAmbient", material(MaterialMember::Ambient, V::Vector)},
    {"MaterialSpecular", material(MaterialMember::Specular, V::Vector)},
    {"MaterialEmissive", material(MaterialMember::Emissive, V::Vector)},
    {"MaterialPower", material(MaterialMember::Power, V::Number)},
    {"NPatchMode", {C::NPatchMode, 0, V::Number, false}},
    {"FVF", {C::Fvf, 0, V::Number, false}},
};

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

std::optional<StateName> find_in(std::span<const Entry> table, std::string_view name) {
  for (const Entry& entry : table) {
    if (equal_ignoring_case(entry.name, name)) return entry.state;
  }
  return std::nullopt;
}

}  // namespace

std::optional<StateName> find_state(std::string_view name, bool in_sampler_state) {
  if (in_sampler_state) {
    if (equal_ignoring_case(name, "Texture")) return StateName{C::Texture, 0, V::Texture, false};
    if (auto state = find_in(sampler_states, name))
      return StateName{state->state_class, state->operation, state->value, false};
    return std::nullopt;
  }
  for (std::span<const Entry> table : {std::span<const Entry>(render_states), std::span<const Entry>(stage_states),
                                       std::span<const Entry>(sampler_states), std::span<const Entry>(other_states)}) {
    if (auto state = find_in(table, name)) return state;
  }
  return std::nullopt;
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

/*
 * Translates between the ways of identifying an effect state: its number, its class with an
 * operation, and its name. The lookups share one constant table, in which a row's position is the
 * number, so rows can't be sorted, inserted or removed without renumbering those after them.
 * Searches run from the front and stop at the first match, which matters where several rows share
 * a class and operation. Returned pointers refer to the table itself and stay valid for the whole
 * run; nothing here changes, so calls may come in any order. Two smaller tables name parameter
 * types and classes by enumerator value.
 */
#include "platform/gfx/effect/states.h"

#include <algorithm>
#include <array>

#include "platform/text/sjis.h"

namespace gfx::effect {
namespace {

// The binary format numbers a state by its place in this table.
constexpr auto states = std::to_array<StateInfo>({
    {StateClass::Render, 7, "ZEnable"},
    {StateClass::Render, 8, "FillMode"},
    {StateClass::Render, 9, "ShadeMode"},
    {StateClass::Render, 14, "ZWriteEnable"},
    {StateClass::Render, 15, "AlphaTestEnable"},
    {StateClass::Render, 16, "LastPixel"},
    {StateClass::Render, 19, "SrcBlend"},
    {StateClass::Render, 20, "DestBlend"},
    {StateClass::Render, 22, "CullMode"},
    {StateClass::Render, 23, "ZFunc"},
    {StateClass::Render, 24, "AlphaRef"},
    {StateClass::Render, 25, "AlphaFunc"},
    {StateClass::Render, 26, "DitherEnable"},
    {StateClass::Render, 27, "AlphaBlendEnable"},
    {StateClass::Render, 28, "FogEnable"},
    {StateClass::Render, 29, "SpecularEnable"},
    {StateClass::Render, 34, "FogColor"},
    {StateClass::Render, 35, "FogTableMode"},
    {StateClass::Render, 36, "FogStart"},
    {StateClass::Render, 37, "FogEnd"},
    {StateClass::Render, 38, "FogDensity"},
    {StateClass::Render, 48, "RangeFogEnable"},
    {StateClass::Render, 52, "StencilEnable"},
    {StateClass::Render, 53, "StencilFail"},
    {StateClass::Render, 54, "StencilZFail"},
    {StateClass::Render, 55, "StencilPass"},
    {StateClass::Render, 56, "StencilFunc"},
    {StateClass::Render, 57, "StencilRef"},
    {StateClass::Render, 58, "StencilMask"},
    {StateClass::Render, 59, "StencilWriteMask"},
    {StateClass::Render, 60, "TextureFactor"},
    {StateClass::Render, 128, "Wrap0"},
    {StateClass::Render, 129, "Wrap1"},
    {StateClass::Render, 130, "Wrap2"},
    {StateClass::Render, 131, "Wrap3"},
    {StateClass::Render, 132, "Wrap4"},
    {StateClass::Render, 133, "Wrap5"},
    {StateClass::Render, 134, "Wrap6"},
    {StateClass::Render, 135, "Wrap7"},
    {StateClass::Render, 198, "Wrap8"},
    {StateClass::Render, 199, "Wrap9"},
    {StateClass::Render, 200, "Wrap10"},
    {StateClass::Render, 201, "Wrap11"},
    {StateClass::Render, 202, "Wrap12"},
    {StateClass::Render, 203, "Wrap13"},
    {StateClass::Render, 204, "Wrap14"},
    {StateClass::Render, 205, "Wrap15"},
    {StateClass::Render, 136, "Clipping"},
    {StateClass::Render, 137, "Lighting"},
    {StateClass::Render, 139, "Ambient"},
    {StateClass::Render, 140, "FogVertexMode"},
    {StateClass::Render, 141, "ColorVertex"},
    {StateClass::Render, 142, "LocalViewer"},
    {StateClass::Render, 143, "NormalizeNormals"},
    {StateClass::Render, 145, "DiffuseMaterialSource"},
    {StateClass::Render, 146, "SpecularMaterialSource"},
    {StateClass::Render, 147, "AmbientMaterialSource"},
    {StateClass::Render, 148, "EmissiveMaterialSource"},
    {StateClass::Render, 151, "VertexBlend"},
    {StateClass::Render, 152, "ClipPlaneEnable"},
    {StateClass::Render, 154, "PointSize"},
    {StateClass::Render, 155, "PointSize_Min"},
    {StateClass::Render, 156, "PointSpriteEnable"},
    {StateClass::Render, 157, "PointScaleEnable"},
    {StateClass::Render, 158, "PointScale_A"},
    {StateClass::Render, 159, "PointScale_B"},
    {StateClass::Render, 160, "PointScale_C"},
    {StateClass::Render, 161, "MultiSampleAntialias"},
    {StateClass::Render, 162, "MultiSampleMask"},
    {StateClass::Render, 163, "PatchEdgeStyle"},
    {StateClass::Render, 165, "DebugMonitorToken"},
    {StateClass::Render, 166, "PointSize_Max"},
    {StateClass::Render, 167, "IndexedVertexBlendEnable"},
    {StateClass::Render, 168, "ColorWriteEnable"},
    {StateClass::Render, 170, "TweenFactor"},
    {StateClass::Render, 171, "BlendOp"},
    {StateClass::Render, 172, "PositionDegree"},
    {StateClass::Render, 173, "NormalDegree"},
    {StateClass::Render, 174, "ScissorTestEnable"},
    {StateClass::Render, 175, "SlopeScaleDepthBias"},
    {StateClass::Render, 176, "AntialiasedLineEnable"},
    {StateClass::Render, 178, "MinTessellationLevel"},
    {StateClass::Render, 179, "MaxTessellationLevel"},
    {StateClass::Render, 180, "AdaptiveTess_X"},
    {StateClass::Render, 181, "AdaptiveTess_Y"},
    {StateClass::Render, 182, "AdaptiveTess_Z"},
    {StateClass::Render, 183, "AdaptiveTess_W"},
    {StateClass::Render, 184, "EnableAdaptiveTessellation"},
    {StateClass::Render, 185, "TwoSidedStencilMode"},
    {StateClass::Render, 186, "CCW_StencilFail"},
    {StateClass::Render, 187, "CCW_StencilZFail"},
    {StateClass::Render, 188, "CCW_StencilPass"},
    {StateClass::Render, 189, "CCW_StencilFunc"},
    {StateClass::Render, 190, "ColorWriteEnable1"},
    {StateClass::Render, 191, "ColorWriteEnable2"},
    {StateClass::Render, 192, "ColorWriteEnable3"},
    {StateClass::Render, 193, "BlendFactor"},
    {StateClass::Render, 194, "SRGBWriteEnable"},
    {StateClass::Render, 195, "DepthBias"},
    {StateClass::Render, 206, "SeparateAlphaBlendEnable"},
    {StateClass::Render, 207, "SrcBlendAlpha"},
    {StateClass::Render, 208, "DestBlendAlpha"},
    {StateClass::Render, 209, "BlendOpAlpha"},
    {StateClass::TextureStage, 1, "ColorOp"},
    {StateClass::TextureStage, 26, "ColorArg0"},
    {StateClass::TextureStage, 2, "ColorArg1"},
    {StateClass::TextureStage, 3, "ColorArg2"},
    {StateClass::TextureStage, 4, "AlphaOp"},
    {StateClass::TextureStage, 27, "AlphaArg0"},
    {StateClass::TextureStage, 5, "AlphaArg1"},
    {StateClass::TextureStage, 6, "AlphaArg2"},
    {StateClass::TextureStage, 28, "ResultArg"},
    {StateClass::TextureStage, 7, "BumpEnvMat00"},
    {StateClass::TextureStage, 8, "BumpEnvMat01"},
    {StateClass::TextureStage, 9, "BumpEnvMat10"},
    {StateClass::TextureStage, 10, "BumpEnvMat11"},
    {StateClass::TextureStage, 11, "TexCoordIndex"},
    {StateClass::TextureStage, 22, "BumpEnvLScale"},
    {StateClass::TextureStage, 23, "BumpEnvLOffset"},
    {StateClass::TextureStage, 24, "TextureTransformFlags"},
    {StateClass::TextureStage, 32, "Constant"},
    {StateClass::NPatchMode, 0, "NPatchMode"},
    {StateClass::Fvf, 0, "FVF"},
    {StateClass::Transform, 3, "ProjectionTransform"},
    {StateClass::Transform, 2, "ViewTransform"},
    {StateClass::Transform, 256, "WorldTransform"},
    {StateClass::Transform, 16, "TextureTransform"},
    {StateClass::Material, uint32_t(MaterialMember::Diffuse), "MaterialDiffuse"},
    {StateClass::Material, uint32_t(MaterialMember::Ambient), "MaterialAmbient"},
    {StateClass::Material, uint32_t(MaterialMember::Specular), "MaterialSpecular"},
    {StateClass::Material, uint32_t(MaterialMember::Emissive), "MaterialEmissive"},
    {StateClass::Material, uint32_t(MaterialMember::Power), "MaterialPower"},
    {StateClass::Light, uint32_t(LightMember::Type), "LightType"},
    {StateClass::Light, uint32_t(LightMember::Diffuse), "LightDiffuse"},
    {StateClass::Light, uint32_t(LightMember::Specular), "LightSpecular"},
    {StateClass::Light, uint32_t(LightMember::Ambient), "LightAmbient"},
    {StateClass::Light, uint32_t(LightMember::Position), "LightPosition"},
    {StateClass::Light, uint32_t(LightMember::Direction), "LightDirection"},
    {StateClass::Light, uint32_t(LightMember::Range), "LightRange"},
    {StateClass::Light, uint32_t(LightMember::Falloff), "LightFalloff"},
    {StateClass::Light, uint32_t(LightMember::Attenuation0), "LightAttenuation0"},
    {StateClass::Light, uint32_t(LightMember::Attenuation1), "LightAttenuation1"},
    {StateClass::Light, uint32_t(LightMember::Attenuation2), "LightAttenuation2"},
    {StateClass::Light, uint32_t(LightMember::Theta), "LightTheta"},
    {StateClass::Light, uint32_t(LightMember::Phi), "LightPhi"},
    {StateClass::LightEnable, 0, "LightEnable"},
    {StateClass::VertexShader, 0, "VertexShader"},
    {StateClass::PixelShader, 0, "PixelShader"},
    {StateClass::VertexShaderConstant, uint32_t(ConstantFile::Float), "VertexShaderConstantF"},
    {StateClass::VertexShaderConstant, uint32_t(ConstantFile::Bool), "VertexShaderConstantB"},
    {StateClass::VertexShaderConstant, uint32_t(ConstantFile::Int), "VertexShaderConstantI"},
    {StateClass::VertexShaderConstant, uint32_t(ConstantFile::Float), "VertexShaderConstant1"},
    {StateClass::VertexShaderConstant, uint32_t(ConstantFile::Float), "VertexShaderConstant2"},
    {StateClass::VertexShaderConstant, uint32_t(ConstantFile::Float), "VertexShaderConstant3"},
    {StateClass::VertexShaderConstant, uint32_t(ConstantFile::Float), "VertexShaderConstant4"},
    {StateClass::PixelShaderConstant, uint32_t(ConstantFile::Float), "PixelShaderConstantF"},
    {StateClass::PixelShaderConstant, uint32_t(ConstantFile::Bool), "PixelShaderConstantB"},
    {StateClass::PixelShaderConstant, uint32_t(ConstantFile::Int), "PixelShaderConstantI"},
    {StateClass::PixelShaderConstant, uint32_t(ConstantFile::Float), "PixelShaderConstant1"},
    {StateClass::PixelShaderConstant, uint32_t(ConstantFile::Float), "PixelShaderConstant2"},
    {StateClass::PixelShaderConstant, uint32_t(ConstantFile::Float), "PixelShaderConstant3"},
    {StateClass::PixelShaderConstant, uint32_t(ConstantFile::Float), "PixelShaderConstant4"},
    {StateClass::Texture, 0, "Texture"},
    {StateClass::Sampler, 1, "AddressU"},
    {StateClass::Sampler, 2, "AddressV"},
    {StateClass::Sampler, 3, "AddressW"},
    {StateClass::Sampler, 4, "BorderColor"},
    {StateClass::Sampler, 5, "MagFilter"},
    {StateClass::Sampler, 6, "MinFilter"},
    {StateClass::Sampler, 7, "MipFilter"},
    {StateClass::Sampler, 8, "MipMapLodBias"},
    {StateClass::Sampler, 9, "MaxMipLevel"},
    {StateClass::Sampler, 10, "MaxAnisotropy"},
    {StateClass::Sampler, 11, "SRGBTexture"},
    {StateClass::Sampler, 12, "ElementIndex"},
    {StateClass::Sampler, 13, "DMapOffset"},
    {StateClass::SetSampler, 0, "Sampler"},
});

// Indexed by the value of `ParameterType`, so the order here must follow the enumerators: value 3
// gives "float" and value 12 gives "sampler2D". A type added in the middle of the enumeration
// needs its name at the same place, or every later type is misnamed.
constexpr std::array<std::string_view, 20> type_names{
    "void",        "bool",        "int",          "float",         "string",         "texture",    "texture1D",
    "texture2D",   "texture3D",   "textureCUBE",  "sampler",       "sampler1D",      "sampler2D",  "sampler3D",
    "samplerCUBE", "pixelshader", "vertexshader", "pixelfragment", "vertexfragment", "unsupported"};
// Indexed by the value of `ParameterClass` in the same way: 2 gives "matrix_rows" and 3 gives
// "matrix_columns". Swapping those two would report the wrong storage order for matrices without
// any error.
constexpr std::array<std::string_view, 6> class_names{"scalar",         "vector", "matrix_rows",
                                                      "matrix_columns", "object", "struct"};

}  // namespace

// Numbers count from 0, so 0 is `ZEnable` and 8 is `CullMode`. A number past the end gives null,
// which the caller has to check before using the result. The number is not the operation:
// `CullMode` is number 8 but operation 22.
const StateInfo* state_of_number(uint32_t number) { return number < states.size() ? &states[number] : nullptr; }

// The reverse of `state_of_number`, except for rows that share a class and operation.
// `VertexShaderConstant1` to `VertexShaderConstant4` have the same pair as
// `VertexShaderConstantF`, so all five come back as the number of `VertexShaderConstantF`, and the
// pixel shader constants behave alike. Code that must keep such a state's own number has to carry
// the number itself and not rebuild it from the pair.
std::optional<uint32_t> state_number(StateClass state_class, uint32_t operation) {
  // Both fields have to match, because operations repeat between classes: 7 is `ZEnable` as a
  // render state, `BumpEnvMat00` as a texture stage state and `MipFilter` as a sampler state.
  const auto found = std::ranges::find_if(
      states, [&](const StateInfo& state) { return state.state_class == state_class && state.operation == operation; });
  // An unknown pair gives an empty optional and not 0, since 0 is a real state.
  if (found == states.end()) return std::nullopt;
  // The distance from the start is the number itself: render operation 14 is found at the fourth
  // row and gives 3.
  return static_cast<uint32_t>(found - states.begin());
}

// Finds a state by its name as written in an effect, with case ignored, so `zenable` and `ZENABLE`
// both give the row of `ZEnable`. The whole name must match: `Wrap1` does not find `Wrap10`, and
// an index such as the one in `Texture[1]` has to be taken off before the call.
const StateInfo* state_named(std::string_view name) {
  const auto found =
      std::ranges::find_if(states, [&](const StateInfo& state) { return sjis::equal_ignoring_case(state.name, name); });
  // `&*` turns the iterator into a plain pointer to the row. It is taken only after the check
  // against the end, as the end has no row to point to.
  return found != states.end() ? &*found : nullptr;
}

// Gives the table's spelling for a class and operation, or an empty view when the pair is unknown.
// Where rows share a pair, the first one's name is given, so the pair of `PixelShaderConstant2` is
// named `PixelShaderConstantF`.
std::string_view state_name(StateClass state_class, uint32_t operation) {
  const auto number = state_number(state_class, operation);
  // `number` came from a search of this same table, so it needs no second range check as an index.
  return number ? states[*number].name : std::string_view{};
}

// Gives a name for any value, so that callers can put it into text without checking.
std::string_view type_name(ParameterType type) {
  const auto index = static_cast<size_t>(type);
  // A value past the last name falls back to "unsupported", the same text as the table's last
  // entry, so the two cases can't be told apart by the result.
  return index < type_names.size() ? type_names[index] : "unsupported";
}

// Works like `type_name`, with a fallback that is also the name of a real class.
std::string_view class_name(ParameterClass parameter_class) {
  const auto index = static_cast<size_t>(parameter_class);
  // Values from 6 on give "object", as value 4 does, so a caller that must detect a bad class has
  // to test the value and not the name.
  return index < class_names.size() ? class_names[index] : "object";
}

}  // namespace gfx::effect

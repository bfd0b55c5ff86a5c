/*
 * Turns an effect's state assignments into writes to the fields of a State and puts such fields
 * back from a saved State. Both directions go through with_field, which maps an assignment's
 * class, operation and index to one field and hands that field to a callback. When assigning, the
 * callback wraps the words in a Value, whose overloads convert them by the field's C++ type. When
 * restoring, two nested lookups with the same assignment reach the same field in both states.
 * Nothing is remembered between calls, and an assignment that names no field changes nothing.
 */
#include "platform/gfx/effect/device_states.h"

#include <bit>
#include <cmath>
#include <type_traits>

namespace gfx::effect {
namespace {

// Direct3D's render states.
enum RenderState : uint32_t {
  ZEnable = 7,
  ShadeMode = 9,
  ZWriteEnable = 14,
  AlphaTestEnable = 15,
  SrcBlend = 19,
  DestBlend = 20,
  CullMode = 22,
  ZFunc = 23,
  AlphaRef = 24,
  AlphaFunc = 25,
  AlphaBlendEnable = 27,
  FogEnable = 28,
  SpecularEnable = 29,
  FogColor = 34,
  FogTableMode = 35,
  FogStart = 36,
  FogEnd = 37,
  FogDensity = 38,
  RangeFogEnable = 48,
  StencilEnable = 52,
  StencilFail = 53,
  StencilZFail = 54,
  StencilPass = 55,
  StencilFunc = 56,
  StencilRef = 57,
  StencilMask = 58,
  StencilWriteMask = 59,
  TextureFactor = 60,
  Lighting = 137,
  Ambient = 139,
  FogVertexMode = 140,
  ClipPlaneEnable = 152,
  ColorWriteEnable = 168,
  BlendOp = 171,
  ScissorTestEnable = 174,
  SlopeScaleDepthBias = 175,
  DepthBias = 195,
  SeparateAlphaBlendEnable = 206,
  SrcBlendAlpha = 207,
  DestBlendAlpha = 208,
  BlendOpAlpha = 209,
};

// Direct3D's texture stage states. The assignment's index, not this number, tells the stage.
enum StageState : uint32_t {
  ColorOp = 1,
  ColorArg1 = 2,
  ColorArg2 = 3,
  AlphaOp = 4,
  AlphaArg1 = 5,
  AlphaArg2 = 6,
  TexCoordIndex = 11,
  TextureTransformFlags = 24,
  ColorArg0 = 26,
  AlphaArg0 = 27,
  ResultArg = 28,
  StageConstant = 32,
};

// Direct3D's sampler states. Numbers left out, such as 3 for the third address mode, end in
// with_field's default and count as not held.
enum SamplerState : uint32_t {
  AddressU = 1,
  AddressV = 2,
  BorderColor = 4,
  MagFilter = 5,
  MinFilter = 6,
  MipFilter = 7,
  MaxAnisotropy = 10,
};

// Direct3D's transforms. Texture0 starts a run of one number per stage, so 18 stands for the
// texture transform of stage 2.
enum Transform : uint32_t { View = 2, Projection = 3, Texture0 = 16, World = 256 };

constexpr uint32_t coordinate_index_mask = 0xFFFF;  // The rest of TexCoordIndex says how coordinates are generated.

/// Calls `visit` with the field of `state` that the assignment names; false when the state holds none.
template <class S, class Visit>
bool with_field(const StateAssignment& assignment, S& state, Visit&& visit) {
  // One number means different things in different classes: 7 is ZEnable as a render state and
  // MipFilter as a sampler state. The class is therefore switched on before the operation.
  const uint32_t op = assignment.operation;
  const uint32_t index = assignment.index;
  switch (assignment.state_class) {
    case StateClass::Render:
      switch (op) {
        // The comma drops whatever the visitor returns and yields true, so a visitor can return
        // void. The index plays no part in this class.
        case ZEnable: return visit(state.depth.test), true;
        case ZWriteEnable: return visit(state.depth.write), true;
        case ZFunc: return visit(state.depth.compare), true;
        case DepthBias: return visit(state.depth.bias), true;
        case SlopeScaleDepthBias: return visit(state.depth.slope_bias), true;
        case ShadeMode: return visit(state.shading), true;
        case CullMode: return visit(state.cull), true;
        case AlphaTestEnable: return visit(state.alpha_test.enabled), true;
        case AlphaRef: return visit(state.alpha_test.reference), true;
        case AlphaFunc: return visit(state.alpha_test.compare), true;
        case AlphaBlendEnable: return visit(state.blend.enabled), true;
        case SrcBlend: return visit(state.blend.color.src), true;
        case DestBlend: return visit(state.blend.color.dest), true;
        case BlendOp: return visit(state.blend.color.op), true;
        case SeparateAlphaBlendEnable: return visit(state.blend.separate_alpha), true;
        case SrcBlendAlpha: return visit(state.blend.alpha.src), true;
        case DestBlendAlpha: return visit(state.blend.alpha.dest), true;
        case BlendOpAlpha: return visit(state.blend.alpha.op), true;
        case FogEnable: return visit(state.fog.enabled), true;
        case FogColor: return visit(state.fog.color), true;
        case FogTableMode: return visit(state.fog.table_mode), true;
        case FogVertexMode: return visit(state.fog.vertex_mode), true;
        case FogStart: return visit(state.fog.start), true;
        case FogEnd: return visit(state.fog.end), true;
        case FogDensity: return visit(state.fog.density), true;
        case RangeFogEnable: return visit(state.fog.range), true;
        case SpecularEnable: return visit(state.specular), true;
        case StencilEnable: return visit(state.stencil.enabled), true;
        case StencilFail: return visit(state.stencil.fail), true;
        case StencilZFail: return visit(state.stencil.depth_fail), true;
        case StencilPass: return visit(state.stencil.pass), true;
        case StencilFunc: return visit(state.stencil.compare), true;
        case StencilRef: return visit(state.stencil.reference), true;
        case StencilMask: return visit(state.stencil.read_mask), true;
        case StencilWriteMask: return visit(state.stencil.write_mask), true;
        case TextureFactor: return visit(state.texture_factor), true;
        case ColorWriteEnable: return visit(state.color_mask), true;
        case Lighting: return visit(state.lighting), true;
        case Ambient: return visit(state.ambient), true;
        case ScissorTestEnable: return visit(state.scissor.enabled), true;
        case ClipPlaneEnable: return visit(state.clip.enabled), true;
        default: return false;
      }
    case StateClass::TextureStage: {
      if (index >= stage_count) return false;
      auto& stage = state.stages[index];
      switch (op) {
        case ColorOp: return visit(stage.color.op), true;
        case ColorArg0: return visit(stage.color.arg0), true;
        case ColorArg1: return visit(stage.color.arg1), true;
        case ColorArg2: return visit(stage.color.arg2), true;
        case AlphaOp: return visit(stage.alpha.op), true;
        case AlphaArg0: return visit(stage.alpha.arg0), true;
        case AlphaArg1: return visit(stage.alpha.arg1), true;
        case AlphaArg2: return visit(stage.alpha.arg2), true;
        case ResultArg: return visit(stage.result), true;
        case TexCoordIndex: return visit(stage.coordinates), true;
        case TextureTransformFlags: return visit(stage.transform), true;
        case StageConstant: return visit(stage.constant), true;
        default: return false;
      }
    }
    case StateClass::Sampler: {
      // The lookup gives null for a number without a sampler. S may be const, as it is for the
      // saved state in restore_state, so the pointer's type is left to deduction.
      auto* sampler = state.sampler(index);
      if (!sampler) return false;
      switch (op) {
        case AddressU: return visit(sampler->address_u), true;
        case AddressV: return visit(sampler->address_v), true;
        case BorderColor: return visit(sampler->border_color), true;
        case MagFilter: return visit(sampler->mag_filter), true;
        case MinFilter: return visit(sampler->min_filter), true;
        case MipFilter: return visit(sampler->mip_filter), true;
        case MaxAnisotropy: return visit(sampler->max_anisotropy), true;
        default: return false;
      }
    }
    case StateClass::Transform:
      if (op == World) return visit(state.world), true;
      if (op == View) return visit(state.view), true;
      if (op == Projection) return visit(state.projection), true;
      // The offset from Texture0 is the stage: 18 reaches texture_transforms[2], and a number at
      // or past Texture0 + stage_count falls through to false.
      if (op >= Texture0 && op < Texture0 + stage_count) return visit(state.texture_transforms[op - Texture0]), true;
      return false;
    case StateClass::Material:
      // No default here: a number outside MaterialMember matches no case and reaches the return of
      // false below.
      switch (static_cast<MaterialMember>(op)) {
        case MaterialMember::Diffuse: return visit(state.material.diffuse), true;
        case MaterialMember::Ambient: return visit(state.material.ambient), true;
        case MaterialMember::Specular: return visit(state.material.specular), true;
        case MaterialMember::Emissive: return visit(state.material.emissive), true;
        case MaterialMember::Power: return visit(state.material.power), true;
      }
      return false;
    case StateClass::LightEnable:
      if (index >= light_count) return false;
      return visit(state.lights[index].enabled), true;
    case StateClass::Light: {
      if (index >= light_count) return false;
      auto& light = state.lights[index].light;
      switch (static_cast<LightMember>(op)) {
        case LightMember::Type: return visit(light.type), true;
        case LightMember::Diffuse: return visit(light.diffuse), true;
        case LightMember::Specular: return visit(light.specular), true;
        case LightMember::Ambient: return visit(light.ambient), true;
        case LightMember::Position: return visit(light.position), true;
        case LightMember::Direction: return visit(light.direction), true;
        case LightMember::Range: return visit(light.range), true;
        case LightMember::Falloff: return visit(light.falloff), true;
        case LightMember::Attenuation0: return visit(light.attenuation0), true;
        case LightMember::Attenuation1: return visit(light.attenuation1), true;
        case LightMember::Attenuation2: return visit(light.attenuation2), true;
        case LightMember::Theta: return visit(light.theta), true;
        case LightMember::Phi: return visit(light.phi), true;
      }
      return false;
    }
    default: return false;
  }
}

/// The value's words as numbers of the field's kind.
class Value {
 public:
  // Keeps a view of the words, not a copy, so the words must outlive the Value.
  Value(std::span<const uint32_t> words, bool floats) : words_(words), floats_(floats) {}

  // Words past the end read as 0, so a value shorter than its field fills the rest with zeros.
  // Integers pass through int32_t to keep their sign: 0xFFFFFFFF gives -1, not about 4.29 billion.
  float real(size_t i = 0) const {
    if (i >= words_.size()) return 0;
    return floats_ ? std::bit_cast<float>(words_[i]) : static_cast<float>(static_cast<int32_t>(words_[i]));
  }
  // Floats are rounded to the nearest integer, halves away from zero, so 2.5 gives 3. The step
  // through int64_t makes a negative wrap as two's complement: -1.0 gives 0xFFFFFFFF, whereas
  // casting a negative float straight to uint32_t is undefined.
  uint32_t whole(size_t i = 0) const {
    if (i >= words_.size()) return 0;
    return floats_ ? static_cast<uint32_t>(static_cast<int64_t>(std::lround(std::bit_cast<float>(words_[i]))))
                   : words_[i];
  }

  void into(bool& field) const { field = whole() != 0; }
  void into(float& field) const { field = real(); }
  void into(uint32_t& field) const { field = whole(); }
  // Drops the generation flags in the upper half and then keeps the low byte: 0x20001 gives
  // coordinate set 1.
  void into(uint8_t& field) const { field = static_cast<uint8_t>(whole() & coordinate_index_mask); }
  void into(Color& field) const { field = {real(0), real(1), real(2), real(3)}; }
  void into(math::Vector3& field) const { field = {real(0), real(1), real(2)}; }
  // The words are read row by row: word 6 lands in m[1][2].
  void into(math::Matrix& field) const {
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) field.m[r][c] = real(r * 4 + c);
    }
  }
  // Direct3D's write mask has one bit a channel, red lowest and alpha highest: 5 turns on the
  // first and third members.
  void into(ColorMask& field) const {
    const uint32_t bits = whole();
    field = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
  }
  // The number is cast as it is, with no translation table, so the field's enum has to use
  // Direct3D's numbering for the cast to name the right enumerator.
  template <class E>
  requires std::is_enum_v<E>
  void into(E& field) const { field = static_cast<E>(whole()); }

 private:
  std::span<const uint32_t> words_;
  bool floats_;
};

}  // namespace

bool assign_state(const StateAssignment& assignment, std::span<const uint32_t> words, bool floats, State& state) {
  const Value value(words, floats);
  // The overload of into is chosen at compile time from the field's type, so a new field type in
  // with_field needs an overload in Value too.
  return with_field(assignment, state, [&](auto& field) { value.into(field); });
}

void restore_state(const StateAssignment& assignment, const State& saved, State& state) {
  // The inner lookup gets the same assignment as the outer one, so at run time both reach the same
  // member. If the state does not hold it, neither callback runs.
  with_field(assignment, state, [&](auto& field) {
    with_field(assignment, saved, [&](const auto& from) {
      // The compiler instantiates the inner callback for each pairing of field types, such as a
      // float with a Color, and some of those could not be assigned. The type test leaves them
      // out; std::decay_t strips the const of the saved side first.
      if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::decay_t<decltype(from)>>) field = from;
    });
  });
}

}  // namespace gfx::effect

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "platform/math/vector.h"

/// A depth or cull state of a material that the file left alone: the renderer leaves the device's state as it is.
inline constexpr int32_t unset_device_state = 0x7FFFFFFF;

/// The renderer's blend modes, as a material's `blend` stores them.
namespace blend_code {
enum : int32_t {
  none,
  copy,
  copya,
  copym,
  mask,
  step,
  multi,
  anti,
  alpha0,
  alpha,
  alpha2,
  alpha3,
  add0,
  add,
  sub,
};
/// The table of the highest layer per blend mode has room for this many codes.
inline constexpr int table_size = 32;
}  // namespace blend_code

/// The material flags.
namespace material_flag {
inline constexpr uint32_t plain = 0x1;
inline constexpr uint32_t pocket = 0x2;  ///< A stencil pocket part.
inline constexpr uint32_t clip = 0x4;    ///< A stencil clip part.
inline constexpr uint32_t trans = 0x8;   ///< Turns see-through when it hides the point that the camera looks at.
inline constexpr uint32_t water = 0x10;
inline constexpr uint32_t reflect = 0x20;
inline constexpr uint32_t multi = 0x40;  ///< A second texture layer.
inline constexpr uint32_t bump = 0x80;
inline constexpr uint32_t normal_map = 0x100;
inline constexpr uint32_t reflection_only = 0x200;  ///< Drawn only into the reflection image.
inline constexpr uint32_t not_reflected = 0x400;    ///< Never drawn into the reflection image.
inline constexpr uint32_t cube_map = 0x800;
inline constexpr uint32_t caster = 0x1000;    ///< Casts shadows.
inline constexpr uint32_t receiver = 0x2000;  ///< Receives shadows.
inline constexpr uint32_t effect_only = 0x4000;
inline constexpr uint32_t normal_light = 0x8000;  ///< Its normals face the light, so that it is evenly lit.
inline constexpr uint32_t fog_disable = 0x10000;
inline constexpr uint32_t trace_pitch = 0x20000;  ///< Tilts with the view's pitch.
inline constexpr uint32_t trace_yaw = 0x40000;    ///< Turns with the view's yaw.
inline constexpr uint32_t trace_still = 0x80000;
inline constexpr uint32_t light_disable = 0x100000;
inline constexpr uint32_t under_water = 0x4000000;  ///< Water with a view under its surface.

inline constexpr uint32_t defaults = plain | caster | receiver;
/// What a device without version 2 shaders cannot draw.
inline constexpr uint32_t needs_shaders = reflect | normal_map | cube_map | under_water;
/// What a depth buffer without stencil bits cannot draw.
inline constexpr uint32_t needs_stencil = pocket | clip;
}  // namespace material_flag

/// The see-through settings of a map part that fades when it hides the point that the camera looks at.
struct STransExtend {
  int32_t mode = 0;      ///< 2 for every see-through material once it is loaded.
  math::Vector3 boxMin;  ///< The box of the material's faces, worked out at load.
  math::Vector3 boxMax;
  std::array<float, 2> reserved{};
  float range = 4.0f;
  float diffuseAlpha = 1.0f;  ///< The material's own, copied at load.
  float minAlpha = 0.4f;      ///< The alpha down to which it fades, 0 to 1.
  float alpha = 1.0f;         ///< Now; the renderer changes it while drawing.
};

/// What every material record carries.
struct SCommonMaterialExtend {
  int32_t zEnable = unset_device_state;   ///< 0 off, 1 on, 2 with W-buffering.
  int32_t zWrite = unset_device_state;    ///< 0 off, 1 on, 2 depth only: the colour stays.
  int32_t cullMode = unset_device_state;  ///< 1 none, 2 clockwise, 3 counter-clockwise; 12 and 13 draw twice.
  float zBias = 0;                        ///< 0 to 16.
  std::string bumpTexture;
  int32_t bumpStrength = 255;
  std::string normalTexture;
  float heightScale = 0;  ///< The shader value "HeightScale".
  std::string multiTexture;
  float multiScaleU = 1;  ///< The second layer's coordinates are the first layer's times these.
  float multiScaleV = 1;
  int32_t scrollStages = 0;  ///< Stages 0 up to this, at most 2, scroll.
  float scrollU = 0;         ///< Texture units a second.
  float scrollV = 0;
  float scrollPeriod = 0;  ///< 0: the scroll runs on; else it swings back and forth in this many seconds.
  STransExtend trans;
  std::vector<Ref<D3DTexture>> animeFrames;  ///< Its length comes from the file, its textures at load.
  float animePeriod = 0;                     ///< Seconds for all frames.
  float waterWave = 0.06f;                   ///< The shader value "WaterWave".
  float underWave = 0.02f;                   ///< The shader value "UnderWave".
  std::string cubeTexture;
  Ref<D3DTexture> cubeMap;
};

/// One block of a material extension file.
struct SXFileMaterialExtend : SCommonMaterialExtend {
  /// What the block's name is matched with.
  enum Kind : int32_t { Default = 0, Texture = 1, Material = 2 };

  int32_t kind = Default;
  std::string name;
  int32_t blend = blend_code::copy;
  int32_t layer = 0;  ///< 0 to 15.
  uint32_t flags = material_flag::defaults;
};

/// The base of the records that a model keeps for each material.
struct _SMaterialExtend {
  virtual ~_SMaterialExtend() = default;
};

/// The extension of one material of a loaded field model, which the renderer reads while drawing.
struct SFieldMaterialExtend : _SMaterialExtend, SCommonMaterialExtend {
  int32_t blend = blend_code::copy;
};

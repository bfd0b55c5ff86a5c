#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "base/object/ref.h"
#include "device/graphics/resources/effect.h"
#include "device/graphics/resources/texture.h"
#include "platform/result.h"

/// The techniques of the field effect, by the index that the material drawing chooses. Each draws with its pass 0.
enum class FieldTechnique : int {
  DefaultMap = 0,     ///< Textured parts without a normal map.
  DefaultMap2 = 1,    ///< The same with two scrolling stages.
  NormalMap = 2,      ///< Normal-mapped parts.
  ParallaxMap = 3,    ///< Normal-mapped parts with a height scale.
  ReflectMap = 4,     ///< Normal-mapped parts, not water, that reflect or have a cube map.
  WaterMap = 5,       ///< Normal-mapped water without the under-water image.
  UnderMap = 6,       ///< Normal-mapped water with the under-water image, neither reflecting nor cube-mapped.
  WaterUnderMap = 7,  ///< Normal-mapped water with the under-water image that reflects or has a cube map.
};

inline constexpr std::array<std::string_view, 8> FieldTechniqueTable{
    "DefaultMap", "DefaultMap2", "NormalMap", "ParallaxMap", "ReflectMap", "WaterMap", "UnderMap", "WaterUnderMap"};

/// The "NormalMap" effect, which shades every textured part of the main image while it is loaded.
struct FieldEffect {
  Ref<D3DEffect> effect;
  FieldTechnique technique = FieldTechnique::NormalMap;
};

/// Null while the field draws with the device's own stages.
inline std::unique_ptr<FieldEffect> FieldEffectSlot;

/// The textures of one draw; any may be null. A reflection or cube map gives the reflecting techniques their wave.
struct SFieldEffectTextures {
  const D3DTexture* texture = nullptr;
  const D3DTexture* normalMap = nullptr;
  const D3DTexture* reflect = nullptr;
  const D3DTexture* cubeMap = nullptr;
  const D3DTexture* under = nullptr;
};

// What the default techniques pass for the waves and height that only the normal-mapped ones read.
inline constexpr float default_water_wave = 0.06f;
inline constexpr float default_under_wave = 0.02f;
inline constexpr float default_height_scale = 0.03f;

/// Loads an effect into the slot, sharing one that is loaded under that path already.
platform::Result LoadFieldEffect(std::string_view path);

/// Ends the effect when it is still active, and empties the slot.
void DestroyFieldEffect();

/// Sets the technique, and begins the effect with its pass 0.
platform::Result SelectFieldTechnique(FieldTechnique technique);

/// Sets every parameter that the techniques read, from the device's current state and the part's textures.
void SetFieldEffectParams(const SFieldEffectTextures& textures, float waterWave, float underWave, float heightScale);

/// Ends the pass and the effect when the field effect is the active one.
void EndFieldEffect();

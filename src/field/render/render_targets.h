#pragma once

#include <cstdint>

#include "field/render/field_map.h"

struct SFieldEnv;

/// The sizes of the offscreen images for a back buffer and the settings.
struct SFieldTargetSizes {
  uint32_t base = 0;     ///< The power of two at least as large as the smaller side, and at least 256.
  uint32_t divisor = 1;  ///< `FieldTextureDivisor` of the setting FieldReduce.
  uint32_t reflect = 0;
  uint32_t under = 0;
  uint32_t glare = 0;
  uint32_t shadow = 0;
};
/// 2 to the power of the setting FieldReduce, read as 0 to 8, so that the offscreen images and the textures loaded for
/// the field shrink alike.
uint32_t FieldTextureDivisor(int32_t field_reduce);

SFieldTargetSizes FieldTargetSizes(int width, int height, int32_t reflect_level, int32_t field_reduce);

/// Brings the offscreen images, the shadow map and the field effect in line with the settings, the device and the
/// environment, switching off in `FieldRenderFlags` what cannot be had.
void PrepareFieldTargets(const SFieldEnv& env, CFieldMap* map);

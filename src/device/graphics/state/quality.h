#pragma once

#include <cstdint>

#include "platform/gfx/texture_stage.h"

// What the player's graphics settings mean for the device.

struct TextureFilter {
  gfx::Filter filter = gfx::Filter::Point;
  uint32_t max_anisotropy = 1;
};

/// 0 is point sampling, 1 linear, and each step beyond doubles the anisotropy.
TextureFilter TextureFilterFromSetting(int32_t setting);

/// Sets the filters of the samplers from 0 to `last_sampler`, both included.
void ApplyTextureFilter(int last_sampler, int32_t minification_setting, int32_t magnification_setting);

bool CanUseVertexShader2();
bool CanUsePixelShader2();

/// 2 to the power of `exponent`. That is 0 for a negative one, and the lowest integer when it does not fit.
int32_t IntPow2(int32_t exponent);

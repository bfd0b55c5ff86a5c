/*
 * Turns the settings' numbers into sampler filters and answers whether shaders of version 2 can be
 * used, which takes both the player's option and the device's capability.
 */
#include "device/graphics/state/quality.h"

#include <algorithm>
#include <cmath>

#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "platform/math/convert.h"

TextureFilter TextureFilterFromSetting(int32_t setting) {
  if (setting <= 0) return {gfx::Filter::Point};
  if (setting == 1) return {gfx::Filter::Linear};
  // Setting 2 gives an anisotropy of 2, setting 3 gives 4 and setting 5 gives 16.
  return {gfx::Filter::Anisotropic, static_cast<uint32_t>(IntPow2(setting - 1))};
}

void ApplyTextureFilter(int last_sampler, int32_t minification_setting, int32_t magnification_setting) {
  const TextureFilter minification = TextureFilterFromSetting(minification_setting);
  const TextureFilter magnification = TextureFilterFromSetting(magnification_setting);
  for (int index = 0; index <= last_sampler && index < gfx::sampler_count; ++index) {
    gfx::Sampler& sampler = D3D_State().samplers[index];
    sampler.min_filter = minification.filter;
    sampler.mag_filter = magnification.filter;
    // A sampler has one anisotropy for both filters, so the larger wins: settings 1 and 4 give 8.
    sampler.max_anisotropy = std::max(minification.max_anisotropy, magnification.max_anisotropy);
  }
}

bool CanUseVertexShader2() { return ShaderEnable && D3DApp && D3DApp->caps.vertex_shader >= ShaderVersion{2, 0}; }

bool CanUsePixelShader2() { return ShaderEnable && D3DApp && D3DApp->caps.pixel_shader >= ShaderVersion{2, 0}; }

// Computed as a double, so a negative exponent is harmless: -1 gives 0.5, cut to 0.
int32_t IntPow2(int32_t exponent) { return math::truncate(std::ldexp(1.0, exponent)); }

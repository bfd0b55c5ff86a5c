/*
 * Works through the offscreen resources one kind at a time, each step reading its bits of
 * `FieldRenderFlags` and clearing those it cannot serve. Bits are only cleared here, never set.
 * The limits of the device are applied first, so that no image is made for a pass that cannot run,
 * and the field effect comes last because an existing shadow map is one of the reasons to keep it.
 * Calls may be repeated: targets of the right size and images already loaded are kept.
 */
#include "field/render/render_targets.h"

#include <algorithm>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "device/graphics/state/quality.h"
#include "field/format/field_env.h"
#include "field/render/field_effect.h"
#include "field/render/render_caps.h"
#include "field/render/shadow_map.h"
#include "platform/gfx/scoped.h"

namespace {

constexpr uint32_t smallest_base = 256;

/// The base of the previous call; a new one makes the shadow map anew.
uint32_t LastBase = 0;

// True when at least one of the bits is set.
bool On(uint32_t bits) { return FieldRenderFlags & bits; }
void SwitchOff(uint32_t bits) { FieldRenderFlags &= ~bits; }

/// Keeps a render target of that size, or makes it anew; false when it cannot be made. Each frame of the field draws
/// all of them anew.
bool KeepTarget(Ref<D3DTexture>& image, math::Size size, std::string_view name) {
  if (image && image->TextureSize() == size) return true;
  // The old image is let go before the new one is made, so this slot does not hold on to both, and
  // a failure leaves it null.
  image = nullptr;
  auto [made, result] = D3D_CreateTexture(size, TextureUsage::RenderTarget, gfx::Format::Unknown, Pool::Default);
  if (!made) return false;
  made->SetName(name);
  if (made->Texture()) made->Texture()->set_redrawn_each_frame(true);
  image = std::move(made);
  return true;
}

bool LoadImage(Ref<D3DTexture>& image, const std::string& name) {
  image = D3D_LoadTexture(GetResourcePath(ResourceKey::MapMesh, name));
  return static_cast<bool>(image);
}

math::Size Square(uint32_t side) { return {static_cast<int>(side), static_cast<int>(side)}; }

void MaskByDevice() {
  if (!CanUsePixelShader2()) SwitchOff(field_render::needs_pixel_shaders);
  if (!CanUseVertexShader2()) SwitchOff(field_render::needs_vertex_shaders);
  if (!FieldHasStencil()) SwitchOff(material_flag::needs_stencil);
}

void PrepareReflection(const SFieldEnv& env, const SFieldTargetSizes& sizes) {
  const bool wanted = BumpEnable && ReflectLevel;
  if (wanted && On(material_flag::reflect)) {
    // The sky is loaded only while none is held. An environment that names no sky loads nothing
    // and leaves the bit as it is.
    if (On(field_render::sky) && !env.sky.empty() && !FieldImages.sky && !LoadImage(FieldImages.sky, env.sky))
      SwitchOff(field_render::sky);
    if (!KeepTarget(FieldImages.reflect, Square(sizes.reflect), "REFLECT")) SwitchOff(material_flag::reflect);
  }
  // The bit is read again because the target may just have failed; in that case the sky is
  // released with it.
  if (!wanted || !On(material_flag::reflect)) {
    FieldImages.sky = nullptr;
    FieldImages.reflect = nullptr;
  }
}

void PrepareUnderWater(const SFieldTargetSizes& sizes) {
  if (BumpEnable && ReflectLevel && On(material_flag::under_water)) {
    // A failure needs no release here, since `KeepTarget` has already left the image null.
    if (!KeepTarget(FieldImages.under, Square(sizes.under), "UNDER")) SwitchOff(material_flag::under_water);
  } else {
    FieldImages.under = nullptr;
  }
}

void PrepareGlare(const SFieldEnv& env, const SFieldTargetSizes& sizes, math::Size screen) {
  // One zero among the first two glare steps is enough to turn the glare off.
  if (env.glareSteps[0] == 0 || env.glareSteps[1] == 0) {
    SwitchOff(field_render::glare);
  } else if (GlareEnable && On(field_render::glare)) {
    KeepTarget(FieldImages.scene, screen, "SCENE");
    if (!KeepTarget(FieldImages.glare, Square(sizes.glare), "GLARE")) SwitchOff(field_render::glare);
  }
  // Also reached when the glare image has just failed, so that the screen-sized scene image does
  // not stay behind unused.
  if (!GlareEnable || !On(field_render::glare)) {
    FieldImages.scene = nullptr;
    FieldImages.glare = nullptr;
  }
}

void PrepareBackground(const SFieldEnv& env) {
  if (On(field_render::background) && !env.bgImage.empty() && !FieldImages.background &&
      !LoadImage(FieldImages.background, env.bgImage))
    SwitchOff(field_render::background);
}

// Null when the effect or the target cannot be made; the caller then switches shadows off.
std::unique_ptr<CShadowMap> CreateShadowMap(uint32_t side, CFieldMap* map) {
  auto shadow = std::make_unique<CShadowMap>();
  shadow->effect = D3DEffect::Create(GetResourcePath(ResourceKey::Shader, "ShadowMap"));
  if (!shadow->effect) return nullptr;
  if (failed(shadow->CreateTarget(static_cast<int>(side), static_cast<int>(side)))) return nullptr;
  constexpr float max_float = 3.402823466e+38f;
  // The box starts inside out, so that the first receiver to grow it sets both corners. Without a
  // map model it stays that way.
  shadow->box = {{max_float, max_float, max_float}, {-max_float, -max_float, -max_float}};
  if (map && map->model) map->model->ForEachSubset(GrowReceiverBounds, &shadow->box);
  return shadow;
}

void PrepareShadowMap(const SFieldEnv& env, const SFieldTargetSizes& sizes, bool base_changed, CFieldMap* map) {
  if (env.shadowMapStrength == 0) SwitchOff(field_render::shadow);
  if (!ShadowEnable || !On(field_render::shadow)) {
    FieldShadowMap = nullptr;
    return;
  }
  if (!FieldShadowMap || base_changed) {
    // Released first, so that the old and the new map are not held by this slot together.
    FieldShadowMap = nullptr;
    FieldShadowMap = CreateShadowMap(sizes.shadow, map);
    if (!FieldShadowMap) {
      SwitchOff(field_render::shadow);
      return;
    }
  }
  // Set on every call, so a kept map still follows a change of the environment.
  FieldShadowMap->strength = env.shadowMapStrength;
  FieldShadowMap->bias = env.shadowMapBias;
}

void PrepareFieldEffect() {
  if ((BumpEnable && On(material_flag::normal_map)) || FieldShadowMap) {
    if (!FieldEffectSlot && failed(LoadFieldEffect(GetResourcePath(ResourceKey::Shader, "NormalMap")))) {
      SwitchOff(material_flag::normal_map);
      DestroyFieldEffect();
    }
  } else {
    DestroyFieldEffect();
  }
  // A kept effect would otherwise go on with the projection of an earlier call.
  if (FieldEffectSlot && FieldEffectSlot->effect) FieldEffectSlot->effect->SetMatrix("mP", D3D_State().projection);
}

}  // namespace

// 2 gives 4; anything below 0 gives 1 and anything above 8 gives 256.
uint32_t FieldTextureDivisor(int32_t field_reduce) { return 1u << std::clamp(field_reduce, 0, 8); }

// For 1280 by 720 with reflect level 2 and reduce 1, the base doubles from 256 to 1024, the
// divisor is 2 and the level factor 2. That gives reflect 2 * 256 / 2 = 256, under 2 * 512 / 2 =
// 512, glare 128 / 2 = 64 and shadow 1024 / 2 = 512.
SFieldTargetSizes FieldTargetSizes(int width, int height, int32_t reflect_level, int32_t field_reduce) {
  SFieldTargetSizes sizes;
  const uint32_t smaller = static_cast<uint32_t>(std::max(0, std::min(width, height)));
  sizes.base = smallest_base;
  while (sizes.base < smaller) sizes.base <<= 1;
  sizes.divisor = FieldTextureDivisor(field_reduce);
  const uint32_t divisor = sizes.divisor;
  const uint32_t level = 1u << std::clamp(reflect_level - 1, 0, 16);
  sizes.reflect = level * (sizes.base / 4) / divisor;
  sizes.under = level * (sizes.base / 2) / divisor;
  sizes.glare = (sizes.base / 8) / divisor;
  sizes.shadow = (sizes.base / divisor);
  return sizes;
}

void PrepareFieldTargets(const SFieldEnv& env, CFieldMap* map) {
  const gfx::Device* device = D3D_Device();
  // Without a device nothing changes, the flags included.
  if (!device) return;
  const math::Size screen = device->settings().size;
  const SFieldTargetSizes sizes = FieldTargetSizes(screen.width, screen.height, ReflectLevel, FieldReduce);
  // Holds until the function returns, so it covers the images that the steps below load.
  const gfx::Scoped divisor(TextureSizeDivisor, static_cast<int32_t>(sizes.divisor));
  // Compared before it is stored. `LastBase` starts at 0 and a base is at least 256, so the first
  // call always counts as a change.
  const bool base_changed = sizes.base != LastBase;
  LastBase = sizes.base;

  MaskByDevice();
  PrepareReflection(env, sizes);
  PrepareUnderWater(sizes);
  PrepareGlare(env, sizes, screen);
  PrepareBackground(env);
  PrepareShadowMap(env, sizes, base_changed, map);
  PrepareFieldEffect();
}

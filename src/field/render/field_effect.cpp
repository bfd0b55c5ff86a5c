/*
 * Hands the device's current state and one part's textures to the shader effect that draws the
 * field. SelectFieldTechnique runs before SetFieldEffectParams, since it notes the technique that
 * decides which parameters are set and opens the pass they are committed to; EndFieldEffect closes
 * it. They all work on the effect in FieldEffectSlot, which LoadFieldEffect fills and
 * DestroyFieldEffect empties.
 */
#include "field/render/field_effect.h"

#include <cstring>

#include "device/graphics/application.h"
#include "device/graphics/resources/resource_lock.h"
#include "platform/data/bytes.h"
#include "platform/math/matrix.h"

using platform::Result;

namespace {

// Techniques from this index on get the normal map parameters, so the order of the enum matters
// here.
constexpr int first_normal_mapped = static_cast<int>(FieldTechnique::NormalMap);
/// What a light slot becomes when it is off or beyond what the device lights with.
constexpr auto unused_light_type = static_cast<gfx::LightType>(0x7FFFFFFF);

D3DEffect* LoadedEffect() {
  const FieldEffect* slot = FieldEffectSlot.get();
  return slot && slot->effect && slot->effect->IsLoaded() ? slot->effect.get() : nullptr;
}

gfx::TexturePtr TextureOf(const D3DTexture* texture) { return texture ? texture->Texture() : nullptr; }

math::Vector4 Rgb0(const gfx::Color& colour) { return {colour.r, colour.g, colour.b, 0}; }

/// A light as the effect reads it: in model space, with the colours and type that tell the shader how it shines.
gfx::Light ModelSpaceLight(const gfx::State& state, int index, const math::Matrix& to_model) {
  const gfx::LightSlot& slot = state.lights[index];
  gfx::Light light = slot.light;
  if (slot.enabled && D3DApp && index < D3DApp->caps.max_active_lights) {
    // A position takes the matrix's translation and a direction does not; the direction is made
    // unit length again because a scaled world matrix would change it.
    light.position = transform_coord(light.position, to_model);
    light.direction = normalize(transform_normal(light.direction, to_model));
    if (!state.lighting) {
      light.diffuse = {1, 1, 1, 1};
      light.specular = light.ambient = {};
    }
  } else {
    // An unused slot still goes to the shader, so it is made black and given a type that is
    // neither point nor directional.
    light.diffuse = light.specular = light.ambient = {};
    light.type = unused_light_type;
  }
  if (light.type == gfx::LightType::Point) {
    light.direction = {};
    light.range = 1;
    light.falloff = light.theta = light.phi = 0;
    return light;
  }
  light.attenuation0 = 1;
  light.attenuation1 = light.attenuation2 = 0;
  if (light.type == gfx::LightType::Directional) {
    light.range = light.falloff = 0;
    light.position = {};
    // For a directional light these two are no cone angles but a pair of switches: 1 and 0 with
    // lighting on, 0 and 1 with it off.
    light.theta = state.lighting ? 1.0f : 0.0f;
    light.phi = state.lighting ? 0.0f : 1.0f;
  } else if (light.type == unused_light_type) {
    light.range = light.falloff = light.theta = light.phi = 0;
    light.position = light.direction = {};
  }
  return light;
}

void SetLights(D3DEffect& effect, const gfx::State& state, const math::Matrix& to_model) {
  std::array<gfx::Light, gfx::light_count> lights;
  for (int i = 0; i < gfx::light_count; ++i) lights[i] = ModelSpaceLight(state, i, to_model);
  // The array goes over as raw bytes, so the layout of gfx::Light has to match what the effect
  // declares for LightObj.
  effect.SetValue("LightObj", platform::object_bytes(lights));
}

void SetSceneParams(D3DEffect& effect, const gfx::State& state) {
  const math::Matrix world_view = state.world * state.view;
  const math::Matrix to_eye_model = inverse(world_view).value_or(math::Matrix{});
  const math::Matrix to_model = inverse(state.world).value_or(math::Matrix{});
  effect.SetMatrix("mWV", world_view);
  // The eye is the origin of view space, so taking that origin back through the inverse of world
  // and view gives its place in model space, where the lights are too.
  effect.SetVector("vEyePos", math::Vector4{0, 0, 0, 1} * to_eye_model);
  effect.SetVector("AmbientColor", state.lighting ? Rgb0(gfx::Color::from_argb(state.ambient)) : math::Vector4{});
  SetLights(effect, state, to_model);
  effect.SetValue("Material", platform::object_bytes(state.material));
  effect.SetVector("LightSpecular", state.lighting ? Rgb0(state.material.specular) : math::Vector4{});
  effect.SetFloat("Power", state.lighting ? state.material.power : 0.0f);
  // With a start of 20 and an end of 100 the pair is 1.25 and -0.0125, so x + y * distance falls
  // from 1 at the start to 0 at the end.
  const float fog_range = state.fog.end - state.fog.start;
  effect.SetVector(
      "vFog", state.fog.enabled ? math::Vector4{state.fog.end / fog_range, -1 / fog_range, 0, 0} : math::Vector4{});
  for (int stage = 0; stage < 2; ++stage) {
    const bool transformed = state.stages[stage].transform;
    effect.SetMatrix(stage == 0 ? "mTex0" : "mTex1", transformed ? state.texture_transforms[stage] : math::Matrix{});
  }
}

void SetNormalMapParams(D3DEffect& effect, const SFieldEffectTextures& textures, float waterWave, float underWave,
                        float heightScale) {
  if (textures.normalMap) effect.SetTexture("NormalMap", TextureOf(textures.normalMap));
  if (textures.reflect || textures.cubeMap) effect.SetFloat("WaterWave", waterWave);
  if (textures.reflect) {
    effect.SetTexture("ReflectMap", TextureOf(textures.reflect));
    // The reflection image is square, so its aspect is 1.
    effect.SetFloat("Aspect", 1.0f);
  }
  // Set in both cases, because an effect keeps its parameters between draws and a part without a
  // reflection would otherwise inherit the switch of the one before.
  effect.SetBool("ReflectEnable", textures.reflect != nullptr);
  if (textures.cubeMap) effect.SetTexture("CubeMap", TextureOf(textures.cubeMap));
  effect.SetBool("CubeEnable", textures.cubeMap != nullptr);
  if (textures.under) {
    effect.SetTexture("UnderMap", TextureOf(textures.under));
    effect.SetFloat("UnderWave", underWave);
  }
  effect.SetFloat("HeightScale", heightScale);
}

}  // namespace

Result LoadFieldEffect(std::string_view path) {
  if (!FieldEffectSlot) FieldEffectSlot = std::make_unique<FieldEffect>();
  FieldEffectSlot->effect = nullptr;
  if (Ref<D3DEffect> loaded = D3DEffect::Find(path)) {
    FieldEffectSlot->effect = std::move(loaded);
    return Result::Ok;
  }
  auto [effect, result] = D3DEffect::Create(path);
  FieldEffectSlot->effect = std::move(effect);
  return result;
}

void DestroyFieldEffect() {
  if (!FieldEffectSlot) return;
  // Comes before the slot is emptied, as EndFieldEffect finds the effect through it.
  EndFieldEffect();
  FieldEffectSlot = nullptr;
}

Result SelectFieldTechnique(FieldTechnique technique) {
  if (!FieldEffectSlot || !FieldEffectSlot->effect) return Result::Fail;
  FieldEffectSlot->technique = technique;
  D3DEffect& effect = *FieldEffectSlot->effect;
  const Result set = effect.SetTechnique(FieldTechniqueTable[static_cast<int>(technique)]);
  if (failed(set)) return Result::Fail;
  if (const Result begun = effect.Begin(); failed(begun)) return begun;
  return effect.BeginPass(0);
}

void SetFieldEffectParams(const SFieldEffectTextures& textures, float waterWave, float underWave, float heightScale) {
  D3DEffect* effect = LoadedEffect();
  if (!effect) return;
  SetSceneParams(*effect, D3D_State());
  effect->SetTexture("DecaleTex", TextureOf(textures.texture));
  if (static_cast<int>(FieldEffectSlot->technique) >= first_normal_mapped)
    SetNormalMapParams(*effect, textures, waterWave, underWave, heightScale);
  // The pass is already open, and values set inside an open pass reach the device only when they
  // are committed.
  effect->CommitChanges();
}

void EndFieldEffect() {
  if (!FieldEffectSlot || !FieldEffectSlot->effect) return;
  // Held over both the test and the End, so that ActiveEffect cannot change in between under the
  // same lock.
  const velmo::scoped_lock_t lock(ResourceLock);
  if (ActiveEffect == FieldEffectSlot->effect.get()) FieldEffectSlot->effect->End();
}

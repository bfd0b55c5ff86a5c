/*
 * Runs point lights as effects and copies them into the device's light slots. `Update` turns a
 * light's age into an intensity from 0 to 1 and that into a range; `Apply` then writes the light
 * to its slot. A list of raw pointers, kept by constructor and destructor, lets
 * `ApplyEffectLights` reach all living lights. `CAutoLight` is a separate effect that starts the
 * fall.
 */
#include "effect/light/light.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "device/graphics/application.h"
#include "platform/math/angle.h"

namespace {

constexpr float plain_attenuation = 1;

/// Oldest first.
std::vector<efEffect::CLight*> effect_lights;

}  // namespace

namespace efEffect {

CLight::CLight(math::Vector3 position, const gfx::Color& color, Ease ease, double rise_time, float max_range)
    : light_{.type = gfx::LightType::Point,
             .diffuse = color,
             .specular = color,
             .ambient = color,
             .position = position,
             .falloff = 1},
      maxRange_(max_range),
      riseTime_(rise_time),
      ease_(ease) {
  SetLightRange(light_, 0, plain_attenuation);
  effect_lights.push_back(this);
}

// Leaving the list keeps `ApplyEffectLights` off a dead pointer, and clearing `enabled` frees the
// slot for `AllocLightIndex`.
CLight::~CLight() {
  std::erase(effect_lights, this);
  if (lightIndex_) D3D_State().lights[*lightIndex_].enabled = false;
}

void CLight::FadeOut(double fall_time) {
  fallTime_ = fall_time;
  // Sets the clock to where a full fall would have this intensity: at 0.25 with a fall of 2 s it
  // becomes 1.5, and 0.5 s remain.
  time = (1 - intensity_) * fall_time;
}

void CLight::Apply() {
  if (lightIndex_) {
    D3D_State().lights[*lightIndex_] = {true, light_};
  } else {
    // With no slot free the index stays empty, so the next call tries again.
    lightIndex_ = AllocLightIndex(light_);
  }
}

bool CLight::Update(double) {
  if (fallTime_) {
    if (time > *fallTime_ || *fallTime_ == 0) return false;
    intensity_ = static_cast<float>(1 - time / *fallTime_);
  } else {
    if (riseTime_ == 0) return true;
    intensity_ = static_cast<float>(std::min(1.0, time / riseTime_));
  }
  SetLightRange(light_, ease_(intensity_) * maxRange_, plain_attenuation);
  return true;
}

bool CAutoLight::Update(double) {
  if (time < holdEnd_) return true;
  // The light may have ended already, hence the lookup through the handle.
  if (CLight* const steered = light.Find()) steered->FadeOut(fallTime_);
  return false;
}

}  // namespace efEffect

efEffect::CAutoLight& SpawnAutoLight(double rise, double hold, double fall, math::Vector3 position,
                                     const gfx::Color& color, float max_range) {
  auto& timer = SpawnEffect<efEffect::CAutoLight>(rise + hold, fall);
  timer.light = EffectHandle(SpawnEffect<efEffect::CLight>(position, color, EaseLinear, rise, max_range));
  return timer;
}

void ApplyEffectLights() {
  for (efEffect::CLight* light : effect_lights) light->Apply();
}

std::optional<int> AllocLightIndex(const gfx::Light& light) {
  gfx::Lights& lights = D3D_State().lights;
  // The search starts at slot 1, but the index returned counts from slot 0.
  const auto free = std::ranges::find(lights.begin() + 1, lights.end(), false, &gfx::LightSlot::enabled);
  if (free == lights.end()) return std::nullopt;
  *free = {true, light};
  return static_cast<int>(free - lights.begin());
}

bool SetLightRange(gfx::Light& light, float range, float attenuation) {
  if (light.type == gfx::LightType::Directional) return false;
  light.range = range * (math::pi * math::pi);
  if (range == 0) {
    light.attenuation0 = light.attenuation1 = light.attenuation2 = std::numeric_limits<float>::max();
  } else {
    light.attenuation0 = 1;
    // For a range and a distance of 2 with `attenuation` 1, the divisor is 1 + 1.57 * 2 + 1.57 *
    // 4, about 10.4.
    light.attenuation1 = math::two_pi / (range * range);
    light.attenuation2 = light.attenuation1 * attenuation;
  }
  return true;
}

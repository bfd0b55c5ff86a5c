#pragma once

#include <optional>

#include "effect/list/effect.h"
#include "effect/list/effect_handle.h"
#include "effect/track/easing.h"
#include "platform/gfx/color.h"
#include "platform/gfx/lighting.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A point light that lights the scene around an effect. Its range rises, stays, and falls when it is told to.
class CLight final : public CEffect {
 public:
  CLight(math::Vector3 position, const gfx::Color& color, Ease ease, double rise_time, float max_range);

  /// Falls from its present brightness, as fast as a full light would in `fall_time`, and then ends.
  void FadeOut(double fall_time);

  /// Switches it on in the device's state, if one of the lights there is free.
  void Apply();

  bool Update(double dt) override;

 private:
  ~CLight() override;

  gfx::Light light_;
  std::optional<int> lightIndex_;
  float maxRange_;
  float intensity_ = 0;
  double riseTime_;
  std::optional<double> fallTime_;  ///< Set once it is ending.
  Ease ease_;
};

/// Tells a light to fade out at a given time.
class CAutoLight final : public CEffect {
 public:
  CAutoLight(double hold_end, double fall_time) : holdEnd_(hold_end), fallTime_(fall_time) {}

  bool Update(double dt) override;

  EffectHandle<CLight> light;

 private:
  double holdEnd_;
  double fallTime_;
};

}  // namespace efEffect

/// A light that rises, holds and falls for these many seconds.
efEffect::CAutoLight& SpawnAutoLight(double rise, double hold, double fall, math::Vector3 position,
                                     const gfx::Color& color, float max_range);

/// A scene calls this every frame before it draws its meshes.
void ApplyEffectLights();

/// Sets and switches on the first of the device's lights that is off. Light 0 is left to the scene.
std::optional<int> AllocLightIndex(const gfx::Light& light);

/// Makes a light fade with the distance; at a range of 0 it gives nothing. False for a directional light.
bool SetLightRange(gfx::Light& light, float range, float attenuation);

/*
 * Boils the enabled lights down to one normal. Each light gives a half vector and a weight, the
 * strongest light starts the blend, and weaker ones pull it their way by ever smaller right.
 */
#include "device/sprite/sprite_normal.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>

namespace {

struct Influence {
  math::Vector3 half_vector;  ///< Points away from the light and the eye.
  float weight = 0;
};

float AttenuationAt(math::Vector3 position, const gfx::Light& light) {
  if (light.type == gfx::LightType::Directional) return 1;
  const float distance = length(position - light.position);
  if (distance > light.range) return 0;
  return 1 / (light.attenuation0 + light.attenuation1 * distance + light.attenuation2 * distance * distance);
}

/// Without weight when the light does not reach the position.
Influence InfluenceOf(const gfx::Light& light, math::Vector3 position, math::Vector3 to_eye) {
  const float attenuation = AttenuationAt(position, light);
  // The middle between the strongest and weakest channel: a diffuse of (1, 0.5, 0) counts as 0.5.
  const auto [darkest, brightest] = std::minmax({light.diffuse.r, light.diffuse.g, light.diffuse.b});
  const float brightness = (darkest + brightest) / 2;
  // Negated so that a NaN also leaves the light without weight.
  if (!(attenuation > 0 && brightness > 0)) return {};

  const bool directional = light.type == gfx::LightType::Directional;
  const math::Vector3 direction = normalize(directional ? light.direction : position - light.position);
  return {normalize((direction - to_eye) / 2), brightness * attenuation};
}

}  // namespace

math::Vector3 SpriteNormal(math::Vector3 position, math::Vector3 eye, const gfx::Lights& lights) {
  const math::Vector3 to_eye = normalize(eye - position);

  std::array<Influence, gfx::light_count> influences;
  std::ranges::transform(lights, influences.begin(), [&](const gfx::LightSlot& slot) {
    return slot.enabled ? InfluenceOf(slot.light, position, to_eye) : Influence{};
  });
  // Lights of equal weight keep their slot order, so ties are settled the same way each time.
  std::ranges::stable_sort(influences, std::greater(), &Influence::weight);

  Influence blend = influences.front();
  if (blend.weight == 0) return to_eye;
  for (const Influence& next : std::span(influences).subspan(1)) {
    // The sort keeps this at 0.5 or less. Weights of 1 and 0.5 give a share of 0.25 and a blended
    // weight of 0.875.
    const float share = next.weight / blend.weight * 0.5f;
    if (!(share > 0)) break;
    blend = {normalize(lerp(blend.half_vector, next.half_vector, share)),
             blend.weight + share * (next.weight - blend.weight)};
  }
  // The half vectors point away from the light and the eye, so the normal is the reverse.
  return -blend.half_vector;
}

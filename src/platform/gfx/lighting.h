#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/color.h"
#include "platform/math/vector.h"

namespace gfx {

inline constexpr int light_count = 8;

enum class LightType : uint32_t { None = 0, Point, Spot, Directional };

/// A light in world space. Effects receive these records byte for byte.
struct Light {
  LightType type = LightType::None;
  Color diffuse;
  Color specular;
  Color ambient;
  math::Vector3 position;
  math::Vector3 direction;
  float range = 0;
  float falloff = 0;
  float attenuation0 = 0;  ///< The light is divided by attenuation0 + attenuation1 * d + attenuation2 * d * d.
  float attenuation1 = 0;
  float attenuation2 = 0;
  float theta = 0;  ///< The whole angle of a spot light's inner cone, in radians.
  float phi = 0;    ///< That of its outer cone.

  bool operator==(const Light&) const = default;
};
static_assert(sizeof(Light) == 104);

/// What a light is until it is set.
inline constexpr Light default_light{.type = LightType::Directional, .diffuse = {1, 1, 1, 0}, .direction = {0, 0, 1}};

/// A vertex's own diffuse and specular colours take the place of the material's.
struct Material {
  Color diffuse;
  Color ambient;
  Color specular;
  Color emissive;
  float power = 0;

  bool operator==(const Material&) const = default;
};
static_assert(sizeof(Material) == 68);

struct LightSlot {
  bool enabled = false;
  Light light = default_light;

  bool operator==(const LightSlot&) const = default;
};

using Lights = std::array<LightSlot, light_count>;

}  // namespace gfx

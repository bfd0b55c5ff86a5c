#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/gfx/lighting.h"
#include "platform/math/vector.h"

/// The orbit camera of a field: the point it looks at, its heading and height in radians, and its distance.
struct SFieldCamera {
  math::Vector3 at;
  float yaw = 0;    ///< About the vertical axis.
  float pitch = 0;  ///< Above the horizontal.
  float distance = 0;

  bool operator==(const SFieldCamera&) const = default;
};

/// The environment of a field map: what lies behind it, where the camera may go and how fast it follows, the
/// projection, the lights, the ambient colour, fog, shadows and glare. A map's "_env.txt" fills it (see
/// docs/formats/field_definition.md); its owner applies it to the device each frame. Angles are in radians.
struct SFieldEnv {
  /// How the background image is laid out behind the map.
  enum BackgroundForm : int32_t { Flat = 0, Pipe = 1, Sphere = 2, Landscape = 3 };

  /// With the aspect of the screen size that the settings give now.
  SFieldEnv();

  std::string bgImage;
  std::array<float, 2> bgImageArgs{1, 1};  ///< For the flat form, the part of the image drawn, times its size.
  uint32_t bgColor = 0;                    ///< ARGB; 0: the fog colour when fog is on, else opaque black.
  int32_t bgForm = Flat;
  float bgFormArg = 0;
  std::string sky;                                      ///< Seen in the reflection of water.
  std::array<float, 4> skyMetrics{1000, 100, 1000, 9};  ///< Half width, height, half depth, texture repetitions.
  std::array<float, 2> skyArgs{};                       ///< Scroll speeds in u and v, a second.
  std::array<int32_t, 2> glareSteps{};                  ///< Streak directions and steps a streak; glare needs both.
  std::array<float, 3> glareArgs{};  ///< Streak length as a share of the screen, intensity, scene overlay alpha.
  float cameraShake = 0;
  math::Vector3 cameraPosMin{-max_float, -max_float, -max_float};
  float cameraAxisMin = 0;
  float cameraAngleMin;
  float cameraZoomMin = 80;
  math::Vector3 cameraPosMax{max_float, max_float, max_float};
  float cameraAxisMax;
  float cameraAngleMax;
  float cameraZoomMax = 240;
  /// How the camera follows its target, by look-at x, y, z, yaw, pitch and distance: 1 or less jumps there at once.
  std::array<float, 6> cameraSpeed{1, 1, 1, 1, 1, 1};
  math::Vector3 cameraOffset;  ///< Added to the point that the camera looks at.
  SFieldCamera camera;
  float fov;  ///< Vertical.
  float aspect;
  float zNear = 1;
  float zFar = 2000;
  std::array<int32_t, gfx::light_count> lightEnable{};
  std::array<gfx::Light, gfx::light_count> lights{};
  uint32_t ambient = 0xFF000000;
  int32_t specular = 0;
  int32_t fogEnable = 0;
  uint32_t fogColor = 0;
  float fogStart = 0;
  float fogEnd = 0;
  float fogReference = 0;
  std::array<float, 3> shadowArgs{0, 0, 0.1f};
  float shadowMapStrength = 0;  ///< 0: no shadow map; else how much shadowed areas darken.
  float shadowMapBias = 0;      ///< The shader value "Bias".
  float brightness = 1;

  /// Moves `camera` towards `target`, each component at its `cameraSpeed`; `base_step` is the length of the frame at
  /// which a speed is counted (0 jumps). True while the camera is still on its way.
  bool Approach(const SFieldCamera& target, float elapsed, float base_step);

  /// Sets the view, projection, lights, ambient colour, specular switch and fog of the device, in that order.
  void Apply() const;
  void ApplyView() const;
  void ApplyLights() const;
  void ApplyAmbient() const;
  void ApplyFog() const;

 private:
  static constexpr float max_float = 3.402823466e+38f;
};

/// Degrees to radians, as the field files count them.
inline constexpr float field_degree = 0.017453292f;

namespace velmo::field {

/// The eye of the orbit camera: behind its point and above it for a positive pitch.
math::Vector3 eye_position(const SFieldCamera& camera);

}  // namespace velmo::field

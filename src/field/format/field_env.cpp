/*
 * Sets the start values of a field's environment, moves its orbit camera towards a target and
 * hands view, lights and fog to the device. Approach changes `camera`, and ApplyView turns it into
 * the view matrix through eye_position, so a move shows only once the view is applied after it.
 * The Apply methods only read the environment.
 */
#include "field/format/field_env.h"

#include <cmath>
#include <numbers>

#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "device/graphics/camera.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr gfx::Light default_light0{
    .type = gfx::LightType::Directional, .diffuse = {0.7f, 0.7f, 0.7f, 1.0f}, .direction = {1, 1, 1}};

/// A follower moves on while it is farther than this from its target.
constexpr float camera_tolerance = 0.01f;

}  // namespace

// Light 0 is filled in but stays off, as `lightEnable` starts at zero.
SFieldEnv::SFieldEnv()
    : cameraAngleMin(20 * field_degree),
      cameraAxisMax(2 * pi),
      cameraAngleMax(40 * field_degree),
      camera{.pitch = 20 * field_degree, .distance = 80},
      fov(pi / 16),
      aspect(static_cast<float>(ScreenWidth) / static_cast<float>(ScreenHeight)) {
  lights[0] = default_light0;
}

bool SFieldEnv::Approach(const SFieldCamera& target, float elapsed, float base_step) {
  if (base_step == 0) {
    camera = target;
    return false;
  }
  const float ratio = elapsed / base_step;
  float* current[] = {&camera.at.x, &camera.at.y, &camera.at.z, &camera.yaw, &camera.pitch, &camera.distance};
  const float goal[] = {target.at.x, target.at.y, target.at.z, target.yaw, target.pitch, target.distance};
  bool moving = false;
  for (size_t i = 0; i < std::size(goal); ++i) {
    const float speed = cameraSpeed[i];
    if (speed <= 1) {
      *current[i] = goal[i];
      continue;
    }
    // With a positive base step this closes part of the gap and never overshoots: at speed 4, a
    // gap of 10 shrinks by 10 / (4 / 1 + 1) = 2 in one base step. When no time has passed the
    // component stays put, yet can still count as moving.
    if (elapsed > 0) *current[i] += (goal[i] - *current[i]) / (speed / ratio + 1);
    if (std::fabs(goal[i] - *current[i]) > camera_tolerance) moving = true;
  }
  return moving;
}

void SFieldEnv::Apply() const {
  ApplyView();
  D3D_SetProjectionMatrix(fov, aspect, zNear, zFar);
  ApplyLights();
  ApplyAmbient();
  D3D_State().specular = specular != 0;
  ApplyFog();
}

void SFieldEnv::ApplyView() const {
  // The offset shifts only the point looked at, not the eye, so it tilts the view instead of
  // sliding it.
  D3D_SetViewMatrix(velmo::field::eye_position(camera), camera.at + cameraOffset, {0, 1, 0});
}

void SFieldEnv::ApplyLights() const {
  gfx::State& state = D3D_State();
  state.lighting = std::ranges::any_of(lightEnable, [](int32_t enabled) { return enabled != 0; });
  if (!state.lighting) return;
  for (int i = 0; i < gfx::light_count; ++i) {
    // A slot that is off keeps its old light in the device state; only its switch changes.
    if (lightEnable[i]) state.lights[i].light = lights[i];
    state.lights[i].enabled = lightEnable[i] != 0;
  }
}

void SFieldEnv::ApplyAmbient() const { D3D_State().ambient = ambient; }

void SFieldEnv::ApplyFog() const {
  gfx::Fog& fog = D3D_State().fog;
  fog.enabled = fogEnable != 0;
  if (!fog.enabled) return;
  // The device takes the vertex mode, so the table mode stays off.
  fog.vertex_mode = gfx::FogMode::Linear;
  fog.table_mode = gfx::FogMode::None;
  fog.color = fogColor;
  fog.range = true;
  fog.start = fogStart;
  fog.end = fogEnd;
}

namespace velmo::field {

math::Vector3 eye_position(const SFieldCamera& camera) {
  // Pitch 0.349 (20 degrees) and distance 80 put the eye about 75.2 back and 27.4 up; at yaw 0,
  // back is towards negative z.
  const float horizontal = camera.distance * std::cos(camera.pitch);
  return camera.at + math::Vector3{-horizontal * std::sin(camera.yaw), camera.distance * std::sin(camera.pitch),
                                   -horizontal * std::cos(camera.yaw)};
}

}  // namespace velmo::field

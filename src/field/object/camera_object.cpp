#include "field/object/camera_object.h"

#include <algorithm>
#include <cmath>

#include "field/object/scene_field.h"
#include "platform/math/matrix.h"

namespace tessar {

namespace {

/// The frame at which the camera's speeds are counted.
constexpr float speed_base_step = 1.0f / 60;

}  // namespace

void CCameraObj::SetEye(math::Vector3 eye) {
  const math::Vector3 to_at = GetAt() - eye;
  SetZoom(length(to_at));
  const float distance = GetZoom();
  // An eye on the look-at point has no direction: the angles stay.
  if (distance == 0) return;
  // Rounding in a tiny distance can make the sine pass 1 by a hair: the eye is then straight above or below.
  const float pitch = std::asin(std::clamp(-to_at.y / distance, -1.0f, 1.0f));
  const float yaw = std::atan2(to_at.x, to_at.z);
  CObject::SetAngle(yaw, pitch, 0);
}

math::Vector3 CCameraObj::GetEye() const {
  const math::Vector3 orbit = GetAngle();
  const math::Matrix placement = math::Matrix::translation({0, 0, -GetZoom()}) * math::Matrix::rotation_x(orbit.x) *
                                 math::Matrix::rotation_y(orbit.y) * math::Matrix::translation(GetAt());
  return transform_coord({}, placement);
}

void CCameraObj::SetZoom(float distance) {
  const math::Vector3 now = GetScale();
  SetScale(now.x, now.y, distance);
}

void CCameraObj::Update(double dt) {
  if (!IsActive()) return;
  const double step = RunCommands(dt);
  const math::Vector3 orbit = GetAngle();
  const SFieldCamera target{.at = GetAt() + GetAtOffset(), .yaw = orbit.y, .pitch = orbit.x, .distance = GetZoom()};
  const math::Vector4 speeds = GetSpeed();
  SceneFieldEnv.cameraSpeed = {speeds.x, speeds.x, speeds.x, speeds.y, speeds.z, speeds.w};
  SceneFieldEnv.Approach(target, static_cast<float>(step), speed_base_step);
}

void CCameraObj::Backup() {
  const SFieldCamera& camera = SceneFieldEnv.camera;
  backupAt = camera.at;
  backupYaw = camera.yaw;
  backupPitch = camera.pitch;
  backupDistance = camera.distance;
  backupSpeeds = SceneFieldEnv.cameraSpeed;
}

void CCameraObj::Restore() {
  SetAt(backupAt);
  SetAngle(backupYaw, backupPitch, 0);
  SetZoom(backupDistance);
  SetSpeed(backupSpeeds[0], backupSpeeds[3], backupSpeeds[4], backupSpeeds[5]);
}

void CCameraObj::LoadView() {
  const SFieldCamera& camera = SceneFieldEnv.camera;
  const std::array<float, 6>& speeds = SceneFieldEnv.cameraSpeed;
  SetAt(camera.at);
  SetAngle(camera.yaw, camera.pitch, 0);
  SetZoom(camera.distance);
  SetSpeed(speeds[0], speeds[3], speeds[4], speeds[5]);
}

}  // namespace tessar

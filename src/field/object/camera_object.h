#pragma once

#include <array>

#include "field/object/scene_object.h"

namespace tessar {

/// Steers the camera of the scene's field environment. It keeps the wanted orbit in the base fields: the look-at point
/// in the centre, {pitch, yaw, 0} in the angle, the distance in scale.z, and the approach speeds of look-at point,
/// yaw, pitch and distance in the colour. Parameter 0 is the tag of the object that it follows.
class CCameraObj final : public CObject {
 public:
  CCameraObj() : CObject(Camera) {}

  const char* ClassName() const override { return "tessar::CCameraObj"; }

  using CObject::SetPos;
  /// Moves the eye; the look-at point stays.
  void SetPos(math::Vector3 eye) override { SetEye(eye); }
  math::Vector3 GetPos() const override { return GetEye(); }
  void Update(double dt) override;
  /// Keeps the field camera's present view and speeds.
  void Backup() override;
  /// Wants the view that `Backup` kept.
  void Restore() override;

  void SetLock(int32_t tag) { SetParam(0, tag); }
  int32_t GetLock() const { return GetParam(0); }
  void SetEye(float x, float y, float z) { SetEye(math::Vector3{x, y, z}); }
  void SetEye(math::Vector3 eye);
  void SetAt(float x, float y, float z) { SetAt(math::Vector3{x, y, z}); }
  void SetAt(math::Vector3 at) { SetCenter(at); }
  void SetZoom(float distance);
  void SetSpeed(float at, float yaw, float pitch, float distance) { SetSpeed(math::Vector4{at, yaw, pitch, distance}); }
  void SetSpeed(math::Vector4 speeds) { SetColor(speeds); }
  math::Vector3 GetEye() const;
  math::Vector3 GetAt() const { return GetCenter(); }
  float GetZoom() const { return scale.z; }
  math::Vector4 GetSpeed() const { return GetColor(); }
  void SetAtOffset(float x, float y, float z) { SetAtOffset(math::Vector3{x, y, z}); }
  void SetAtOffset(math::Vector3 v) { atOffset = v; }
  math::Vector3 GetAtOffset() const { return atOffset; }
  /// Wants the view that the field camera has now, at its speeds.
  void LoadView();

  math::Vector3 backupAt;
  float backupYaw = 0;
  float backupPitch = 0;
  float backupDistance = 0;
  /// Look-at x, y, z, yaw, pitch, distance.
  std::array<float, 6> backupSpeeds{};
  /// Added to the look-at point that the field camera is given.
  math::Vector3 atOffset;
};

}  // namespace tessar

#pragma once

#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace math {

/// A rotation. As with matrices, `a * b` turns by `a` first. A new quaternion does not turn.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  /// The axis may have any length.
  static Quaternion rotation_axis(Vector3 axis, float angle);
  /// Roll about z, then pitch about x, then yaw about y.
  static Quaternion rotation_yaw_pitch_roll(float yaw, float pitch, float roll);
  /// The upper 3 x 3 of the matrix must be a pure rotation.
  static Quaternion from_matrix(const Matrix& rotation);

  bool operator==(const Quaternion&) const = default;
};

Quaternion operator*(Quaternion first, Quaternion second);
inline Quaternion& operator*=(Quaternion& a, Quaternion b) { return a = a * b; }

constexpr float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
/// The opposite rotation of a unit quaternion.
constexpr Quaternion conjugate(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
/// The same rotation with length 1. A quaternion without length stays as it is.
Quaternion normalized(Quaternion q);
/// Turns at an even pace along the shorter arc: `from` at 0 and `to` at 1.
Quaternion slerp(Quaternion from, Quaternion to, float t);

Matrix to_matrix(Quaternion q);

/// Scale, rotation and translation, applied in that order, each about a centre of its own:
///
///     to_matrix(Transformation{.rotation_center = pivot, .rotation = turn, .translation = position})
struct Transformation {
  Vector3 scaling_center{};
  Vector3 scaling{1, 1, 1};
  Vector3 rotation_center{};
  Quaternion rotation{};
  Vector3 translation{};
};

Matrix to_matrix(const Transformation& parts);
/// Takes apart a matrix without shear; the centres are zero. A mirror comes out as a negative x scale.
Transformation decompose(const Matrix& matrix);

}  // namespace math

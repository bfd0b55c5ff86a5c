#include "platform/math/quaternion.h"

#include <cmath>

namespace math {
namespace {

/// Rotations whose cosine is this close to 1 are mixed linearly, as the sine between them is too small to divide by.
constexpr float slerp_linear_range = 0.001f;

}  // namespace

Quaternion Quaternion::rotation_axis(Vector3 axis, float angle) {
  const Vector3 v = normalize(axis) * std::sin(angle / 2);
  return {v.x, v.y, v.z, std::cos(angle / 2)};
}

Quaternion Quaternion::rotation_yaw_pitch_roll(float yaw, float pitch, float roll) {
  return rotation_axis({0, 0, 1}, roll) * rotation_axis({1, 0, 0}, pitch) * rotation_axis({0, 1, 0}, yaw);
}

Quaternion Quaternion::from_matrix(const Matrix& rotation) {
  const auto& m = rotation.m;
  // Starts from a large component, by which the others are divided.
  if (const float trace = m[0][0] + m[1][1] + m[2][2]; trace > 0) {
    const float s = 2 * std::sqrt(1 + trace);
    return {(m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, s / 4};
  }
  int i = m[1][1] > m[0][0] ? 1 : 0;
  if (m[2][2] > m[i][i]) i = 2;
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  const float s = 2 * std::sqrt(1 + m[i][i] - m[j][j] - m[k][k]);
  float axis[3] = {};
  axis[i] = s / 4;
  axis[j] = (m[i][j] + m[j][i]) / s;
  axis[k] = (m[i][k] + m[k][i]) / s;
  return {axis[0], axis[1], axis[2], (m[j][k] - m[k][j]) / s};
}

Quaternion operator*(Quaternion first, Quaternion second) {
  const Vector3 a{first.x, first.y, first.z}, b{second.x, second.y, second.z};
  const Vector3 v = a * second.w + b * first.w + cross(b, a);
  return {v.x, v.y, v.z, first.w * second.w - dot(a, b)};
}

Quaternion normalized(Quaternion q) {
  const float size = std::sqrt(dot(q, q));
  return size == 0 ? q : Quaternion{q.x / size, q.y / size, q.z / size, q.w / size};
}

Quaternion slerp(Quaternion from, Quaternion to, float t) {
  const float cosine = dot(from, to);
  float a = 1 - t, b = t;
  if (1 - std::abs(cosine) > slerp_linear_range) {
    const float angle = std::acos(std::abs(cosine));
    a = std::sin(angle * a) / std::sin(angle);
    b = std::sin(angle * b) / std::sin(angle);
  }
  if (cosine < 0) b = -b;
  return {from.x * a + to.x * b, from.y * a + to.y * b, from.z * a + to.z * b, from.w * a + to.w * b};
}

Matrix to_matrix(Quaternion q) {
  const auto [x, y, z, w] = q;
  Matrix result;
  result.set_row(0, {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)});
  result.set_row(1, {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)});
  result.set_row(2, {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)});
  return result;
}

Matrix to_matrix(const Transformation& parts) {
  const Matrix scaling = Matrix::scaling(parts.scaling);
  const Matrix rotation = to_matrix(parts.rotation);
  const Vector3 scaled_origin = parts.scaling_center - transform_normal(parts.scaling_center, scaling);
  Matrix result = scaling * rotation;
  result.set_row(
      3, transform_normal(scaled_origin - parts.rotation_center, rotation) + parts.rotation_center + parts.translation);
  return result;
}

Transformation decompose(const Matrix& matrix) {
  const float handedness = dot(cross(matrix.row(0), matrix.row(1)), matrix.row(2)) < 0 ? -1.0f : 1.0f;
  Matrix rotation;
  rotation.set_row(0, normalize(matrix.row(0)) * handedness);
  rotation.set_row(1, normalize(matrix.row(1)));
  rotation.set_row(2, normalize(matrix.row(2)));
  return {.scaling = {length(matrix.row(0)) * handedness, length(matrix.row(1)), length(matrix.row(2))},
          .rotation = normalized(Quaternion::from_matrix(rotation)),
          .translation = matrix.row(3)};
}

}  // namespace math

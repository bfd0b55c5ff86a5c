#pragma once

#include <optional>

#include "platform/math/angle.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace math {

/// A transform of row vectors: `a * b` applies `a` first, and the translation is in the last row.
///
///     const Matrix world = Matrix::scaling(size) * Matrix::rotation_y(yaw) * Matrix::translation(position);
///     const Vector3 tip = transform_coord({0, 1, 0}, world);
struct Matrix {
  /// By row, then column. A new matrix is the identity.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static constexpr Matrix identity() { return {}; }
  static constexpr Matrix translation(Vector3 v) {
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {v.x, v.y, v.z, 1}}};
  }
  static constexpr Matrix scaling(Vector3 v) {
    return {{{v.x, 0, 0, 0}, {0, v.y, 0, 0}, {0, 0, v.z, 0}, {0, 0, 0, 1}}};
  }
  static Matrix rotation_x(float angle);
  static Matrix rotation_y(float angle);
  static Matrix rotation_z(float angle);
  /// The axis may have any length.
  static Matrix rotation_axis(Vector3 axis, float angle);
  /// Roll about z, then pitch about x, then yaw about y.
  static Matrix rotation_yaw_pitch_roll(float yaw, float pitch, float roll);

  /// The view from `eye`, which looks along +z.
  static Matrix look_at(Vector3 eye, Vector3 at, Vector3 up);
  // Projections give depth 0 at the near plane and 1 at the far one. `aspect` is width over height.
  static Matrix perspective_fov(float fov_y, float aspect, float z_near, float z_far);
  static Matrix orthographic_off_center(float left, float right, float bottom, float top, float z_near, float z_far);

  /// The first three columns of a row: rows 0 to 2 are the images of the axes, row 3 is the translation.
  constexpr Vector3 row(int index) const { return {m[index][0], m[index][1], m[index][2]}; }
  constexpr void set_row(int index, Vector3 v) {
    m[index][0] = v.x;
    m[index][1] = v.y;
    m[index][2] = v.z;
  }

  bool operator==(const Matrix&) const = default;
};

Matrix operator*(const Matrix& a, const Matrix& b);
inline Matrix& operator*=(Matrix& a, const Matrix& b) { return a = a * b; }

Matrix transpose(const Matrix& matrix);
float determinant(const Matrix& matrix);
/// Nothing when the determinant is zero.
std::optional<Matrix> inverse(const Matrix& matrix);
/// What keeps normals square to their surface under `matrix`; the identity when that has no inverse.
Matrix normal_transform(const Matrix& matrix);

constexpr Vector4 operator*(Vector4 v, const Matrix& matrix) {
  const auto column = [&](int c) {
    return v.x * matrix.m[0][c] + v.y * matrix.m[1][c] + v.z * matrix.m[2][c] + v.w * matrix.m[3][c];
  };
  return {column(0), column(1), column(2), column(3)};
}

/// Transforms a point and keeps its w.
constexpr Vector4 transform(Vector3 point, const Matrix& matrix) {
  return Vector4{point.x, point.y, point.z, 1} * matrix;
}

/// Transforms a point and divides by its w.
constexpr Vector3 transform_coord(Vector3 point, const Matrix& matrix) {
  const Vector4 v = transform(point, matrix);
  return {v.x / v.w, v.y / v.w, v.z / v.w};
}

/// The same for a point of the plane z = 0.
constexpr Vector2 transform_coord_2d(Vector2 point, const Matrix& matrix) {
  const Vector3 v = transform_coord({point.x, point.y, 0}, matrix);
  return {v.x, v.y};
}

/// Transforms a direction: the translation is left out, and the result is not normalised.
constexpr Vector3 transform_normal(Vector3 direction, const Matrix& matrix) {
  return matrix.row(0) * direction.x + matrix.row(1) * direction.y + matrix.row(2) * direction.z;
}

/// Where a point appears in a viewport, in pixels, with its depth in z. `to_clip` is world * view * projection.
Vector3 project(Vector3 point, const Matrix& to_clip, const Rect& viewport, float min_z = 0, float max_z = 1);
/// The reverse of `project`. A matrix without an inverse is applied as it is.
Vector3 unproject(Vector3 pixel, const Matrix& to_clip, const Rect& viewport, float min_z = 0, float max_z = 1);

}  // namespace math

/*
 * Builds and combines the transforms for row vectors, and maps points between world space and
 * viewport pixels. Rotations, views and projections are written out by hand in the row layout,
 * while transpose, determinant and inverse go through GLM by reinterpreting the same 16 floats.
 * Projecting and unprojecting undo each other as long as the matrix has an inverse and the
 * viewport and depth range are not empty.
 */
#include "platform/math/matrix.h"

#include <bit>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace math {
namespace {

// GLM reads our rows as its columns. Transposing, the determinant and the inverse are the same either way.
glm::mat4 to_glm(const Matrix& matrix) { return std::bit_cast<glm::mat4>(matrix); }
Matrix from_glm(const glm::mat4& matrix) { return std::bit_cast<Matrix>(matrix); }

}  // namespace

Matrix Matrix::rotation_x(float angle) {
  const float s = std::sin(angle), c = std::cos(angle);
  return {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

Matrix Matrix::rotation_y(float angle) {
  const float s = std::sin(angle), c = std::cos(angle);
  return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

Matrix Matrix::rotation_z(float angle) {
  const float s = std::sin(angle), c = std::cos(angle);
  return {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

// Row i is the image of axis i: its part along n, plus c times the axis, plus s times the cross
// product of n and the axis. Row 3 and the last column stay those of the identity.
Matrix Matrix::rotation_axis(Vector3 axis, float angle) {
  const Vector3 n = normalize(axis);
  const float s = std::sin(angle), c = std::cos(angle);
  const Vector3 along = n * (1 - c);
  Matrix result;
  result.set_row(0, along * n.x + Vector3{c, s * n.z, -s * n.y});
  result.set_row(1, along * n.y + Vector3{-s * n.z, c, s * n.x});
  result.set_row(2, along * n.z + Vector3{s * n.y, -s * n.x, c});
  return result;
}

Matrix Matrix::rotation_yaw_pitch_roll(float yaw, float pitch, float roll) {
  return rotation_z(roll) * rotation_x(pitch) * rotation_y(yaw);
}

// The camera's axes form the columns, and the last row moves `eye` to the origin. `up` must not be
// parallel to the line of sight, or the cross product is zero and gives no x axis.
Matrix Matrix::look_at(Vector3 eye, Vector3 at, Vector3 up) {
  const Vector3 z = normalize(at - eye);
  const Vector3 x = normalize(cross(up, z));
  const Vector3 y = cross(z, x);
  return {{{x.x, y.x, z.x, 0}, {x.y, y.y, z.y, 0}, {x.z, y.z, z.z, 0}, {-dot(x, eye), -dot(y, eye), -dot(z, eye), 1}}};
}

Matrix Matrix::perspective_fov(float fov_y, float aspect, float z_near, float z_far) {
  const float y_scale = 1 / std::tan(fov_y / 2);
  const float z_scale = z_far / (z_far - z_near);
  // The 1 in the third row copies view z into w, for the later division. With planes at 1 and 101,
  // z_scale is 1.01: z = 1 gives 0, and z = 101 gives (102.01 - 1.01) / 101 = 1.
  return {{{y_scale / aspect, 0, 0, 0}, {0, y_scale, 0, 0}, {0, 0, z_scale, 1}, {0, 0, -z_near * z_scale, 0}}};
}

Matrix Matrix::orthographic_off_center(float left, float right, float bottom, float top, float z_near, float z_far) {
  Matrix result = scaling({2 / (right - left), 2 / (top - bottom), 1 / (z_far - z_near)});
  // Moves the middle of the box to 0: from 0 to 800, x is scaled by 1 / 400 and shifted by -1, and
  // so ends between -1 and 1.
  result.set_row(3, {(left + right) / (left - right), (top + bottom) / (bottom - top), z_near / (z_near - z_far)});
  return result;
}

Matrix operator*(const Matrix& a, const Matrix& b) {
  Matrix product;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      product.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
    }
  }
  return product;
}

Matrix transpose(const Matrix& matrix) { return from_glm(glm::transpose(to_glm(matrix))); }

float determinant(const Matrix& matrix) { return glm::determinant(to_glm(matrix)); }

std::optional<Matrix> inverse(const Matrix& matrix) {
  // Only an exact zero counts, so a nearly singular matrix is still inverted and may give huge
  // values.
  if (determinant(matrix) == 0) return std::nullopt;
  return from_glm(glm::inverse(to_glm(matrix)));
}

// A scale of 2 along x scales the x of normals by 0.5. The transpose moves any translation into
// the last column, which transform_normal does not read.
Matrix normal_transform(const Matrix& matrix) { return transpose(inverse(matrix).value_or(Matrix::identity())); }

Vector3 project(Vector3 point, const Matrix& to_clip, const Rect& viewport, float min_z, float max_z) {
  const Vector3 clip = transform_coord(point, to_clip);
  // Clip y points up and pixel y down, hence the opposite signs. In a viewport 800 wide from 0,
  // clip x 0.5 lands at 1.5 * 800 / 2 = 600.
  return {viewport.left + (1 + clip.x) * viewport.width() / 2, viewport.top + (1 - clip.y) * viewport.height() / 2,
          min_z + clip.z * (max_z - min_z)};
}

Vector3 unproject(Vector3 pixel, const Matrix& to_clip, const Rect& viewport, float min_z, float max_z) {
  const Vector3 clip{2 * (pixel.x - viewport.left) / viewport.width() - 1,
                     1 - 2 * (pixel.y - viewport.top) / viewport.height(), (pixel.z - min_z) / (max_z - min_z)};
  return transform_coord(clip, inverse(to_clip).value_or(to_clip));
}

}  // namespace math

#pragma once

#include "platform/math/matrix.h"
#include "platform/math/vector.h"

/// How mesh objects are placed: scaled, turned about y, x and z in that order (in radians), and moved.
inline math::Matrix PlacementMatrix(math::Vector3 scale, math::Vector3 rotation, math::Vector3 position) {
  using math::Matrix;
  return Matrix::scaling(scale) * Matrix::rotation_y(rotation.y) * Matrix::rotation_x(rotation.x) *
         Matrix::rotation_z(rotation.z) * Matrix::translation(position);
}

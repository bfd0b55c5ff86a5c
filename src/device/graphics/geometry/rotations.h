#pragma once

#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

// Rotations that turn one direction onto another. Every direction is a unit vector.

struct AxisAngle {
  math::Vector3 axis;  ///< Not normalised, but never without length.
  float angle = 0;     ///< 0 to π

  math::Matrix ToMatrix() const { return math::Matrix::rotation_axis(axis, angle); }
  math::Quaternion ToQuaternion() const { return math::Quaternion::rotation_axis(axis, angle); }
};

AxisAngle RotationAxisBetween(math::Vector3 from, math::Vector3 to);

// These two turn `from` onto `to`, and then the turned `from_up` onto `to_up`.
math::Matrix RotationBetweenMatrix(math::Vector3 from, math::Vector3 from_up, math::Vector3 to, math::Vector3 to_up);
math::Quaternion RotationBetweenQuaternion(math::Vector3 from, math::Vector3 from_up, math::Vector3 to,
                                           math::Vector3 to_up);

/// The unit vector at right angles to `normal` that lies nearest to `vector`, or to the y or z axis when `vector` is
/// parallel to `normal`.
math::Vector3 OrthogonalVector(math::Vector3 normal, math::Vector3 vector);

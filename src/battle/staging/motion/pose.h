#pragma once

#include "platform/math/matrix.h"

namespace velmo::battle::motion {

/// A point `distance` along +z, turned up by `pitch` about x and then by `yaw` about y.
math::Matrix pose_matrix(float yaw, float pitch, float distance);
math::Vector3 transform_by_pose(float yaw, float pitch, float distance);

}  // namespace velmo::battle::motion

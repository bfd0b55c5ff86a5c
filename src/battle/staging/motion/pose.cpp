/*
 * Builds a pose from distance, pitch and yaw, in that order, and finds its point by carrying the
 * origin through the matrix.
 */
#include "battle/staging/motion/pose.h"

namespace velmo::battle::motion {

math::Matrix pose_matrix(float yaw, float pitch, float distance) {
  math::Matrix pose = distance == 0 ? math::Matrix::identity() : math::Matrix::translation({0, 0, distance});
  // With no pitch or yaw, a distance of 5 gives (0, 0, 5).
  if (pitch != 0) pose *= math::Matrix::rotation_x(pitch);
  if (yaw != 0) pose *= math::Matrix::rotation_y(yaw);
  return pose;
}

math::Vector3 transform_by_pose(float yaw, float pitch, float distance) {
  return math::transform_coord({0, 0, 0}, pose_matrix(yaw, pitch, distance));
}

}  // namespace velmo::battle::motion

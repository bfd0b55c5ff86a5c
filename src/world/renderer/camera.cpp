/*
 * Derives the camera's angles and directions from the device's eye and target, and publishes them
 * with the matrices for the rest of the scene. Without a device the last view stays as it was.
 */
#include "world/renderer/camera.h"

#include <algorithm>
#include <cmath>

#include "device/graphics/application.h"
#include "device/graphics/camera.h"
#include "platform/math/angle.h"

namespace velmo::renderer {

camera_t camera_t::looking(math::Vector3 eye, math::Vector3 target) {
  const math::Vector3 sight = target - eye;
  const float distance = length(sight);
  // Looking straight down from 10 above gives asin(10 / 10), a quarter turn. A distance of 0 gets
  // the same pitch without dividing, and the clamp keeps rounding errors inside the domain of
  // `asin`.
  return {.eye = eye,
          .target = target,
          .distance = distance,
          .pitch = distance == 0 ? math::half_pi : std::asin(std::clamp(-sight.y / distance, -1.0f, 1.0f)),
          .yaw = std::atan2(sight.x, sight.z),
          .direction = normalize(sight),
          .horizontal_direction = normalize(math::Vector3{sight.x, 0, sight.z})};
}

void capture_view() {
  if (!D3DApp) return;
  D3D_UpdateScreenTransform();
  frame_capture = articulated::CRenderPreprocess::Capture(false);
  const ViewParameters& view = D3DApp->view;
  // Has to be compared before `camera` is overwritten.
  const bool moved = view.eye != camera.eye || view.target != camera.target;
  camera = camera_t::looking(view.eye, view.target);
  if (moved && ++view_stamp == 0) view_stamp = 1;
}

}  // namespace velmo::renderer

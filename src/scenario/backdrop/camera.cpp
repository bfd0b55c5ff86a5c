/*
 * Keeps the turn of the backdrop's camera in `BackdropView` and gives the device the resulting
 * view. Setting starts a turn, advancing moves its clock, and applying interpolates between the
 * two orientations without changing any of that state.
 */
#include "scenario/backdrop/camera.h"

#include <algorithm>

#include "device/graphics/application.h"
#include "device/graphics/camera.h"
#include "platform/math/angle.h"

using math::to_radians;

void SetBackdropCamera(double turn_time, float yaw, float pitch, float roll) {
  const auto to = math::Quaternion::rotation_yaw_pitch_roll(to_radians(yaw), to_radians(pitch), to_radians(roll));
  // The start is the previous goal, even if that turn had not finished.
  BackdropView.from = turn_time == 0 ? to : BackdropView.to;
  BackdropView.to = to;
  BackdropView.turn_time = turn_time;
  BackdropView.elapsed = 0;
}

void AdvanceBackdropCamera(double dt) {
  // Stopping at the full time keeps the fraction in `ApplyBackdropCamera` from passing 1.
  BackdropView.elapsed = std::min(BackdropView.elapsed + dt, BackdropView.turn_time);
}

void ApplyBackdropCamera() {
  constexpr float usual_field_of_view = to_radians(60), z_near = 1, z_far = 2000;
  const BackdropCamera& camera = BackdropView;
  // A cut has no duration to divide by and counts as finished; 2 of 8 seconds give 0.25.
  const float turned = camera.turn_time == 0 ? 1 : static_cast<float>(camera.elapsed / camera.turn_time);
  // The angles turn the world before the camera, so the camera's own axes are the columns.
  const math::Matrix axes = transpose(to_matrix(slerp(camera.from, camera.to, turned)));
  D3D_SetViewMatrix({}, axes.row(2), axes.row(1));

  const math::RectF screen = math::RectF::from(D3D_BackBufferRect());
  const float field_of_view = camera.field_of_view == 0 ? usual_field_of_view : camera.field_of_view;
  D3D_SetProjectionMatrix(field_of_view, screen.width() / screen.height(), z_near, z_far);
}

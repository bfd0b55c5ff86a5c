#pragma once

#include "platform/math/quaternion.h"

/// The backdrop is seen from the origin; its camera only turns. Like the settings, it outlives the scene.
struct BackdropCamera {
  math::Quaternion from, to;
  double turn_time = 0;
  double elapsed = 0;
  float field_of_view = 0;  ///< In radians. 0 means 60 degrees.
};

inline BackdropCamera BackdropView;

/// Turns from the last angles that were set to these, in degrees, along the shortest way. A time of 0 is a cut.
void SetBackdropCamera(double turn_time, float yaw, float pitch, float roll);

void AdvanceBackdropCamera(double dt);

/// Sets the device's view and projection.
void ApplyBackdropCamera();

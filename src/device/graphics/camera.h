#pragma once

#include <optional>

#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/result.h"

// The view of 3D drawing. The matrices go to `D3D_State()`, their arguments to `D3DApp->view`.

platform::Result D3D_SetViewMatrix(math::Vector3 eye, math::Vector3 target, math::Vector3 up);
platform::Result D3D_SetProjectionMatrix(float fov_y, float aspect, float z_near, float z_far);

/// Brings `D3DApp->screen` up to date. Call it after changing the view, the projection or the viewport.
void D3D_UpdateScreenTransform();

/// The ray from the eye through a pixel, in the space of the current world matrix. Its direction reaches a view depth
/// of 1. Only the size of `area` counts; without one it is the back buffer's.
math::Ray ScreenToWorldRay(float x, float y, const std::optional<math::Rect>& area = {});

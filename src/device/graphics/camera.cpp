/*
 * Keeps the view and projection in the device state and derives the values that lead from world
 * space to pixels and back. The two setters store their arguments in `D3DApp->view` and the
 * matrices in `D3D_State()`; `D3D_UpdateScreenTransform` reads both, so it has to run after them.
 * `ScreenToWorldRay` takes the matrices straight from the state and doesn't depend on that update.
 */
#include "device/graphics/camera.h"

#include "device/graphics/application.h"
#include "platform/math/matrix.h"

using math::Matrix;
using math::Vector3;
using platform::Result;

namespace {

// Takes x and y from -1..1 to pixels, with y turned over because rows count downwards. For 640x480
// at (0, 0) it scales by (320, -240) and then moves by (320, 240), so (-1, 1) lands on (0, 0).
Matrix ViewportMatrix(const gfx::Viewport& viewport) {
  const math::RectF area = math::RectF::from(viewport.rect());
  const float half_width = area.width() / 2, half_height = area.height() / 2;
  return Matrix::scaling({half_width, -half_height, viewport.max_z - viewport.min_z}) *
         Matrix::translation({area.left + half_width, area.top + half_height, viewport.min_z});
}

}  // namespace

Result D3D_SetViewMatrix(Vector3 eye, Vector3 target, Vector3 up) {
  if (!D3D_Device()) return Result::Fail;
  ViewParameters& view = D3DApp->view;
  view.eye = eye;
  view.target = target;
  view.up = up;
  D3D_State().view = Matrix::look_at(eye, target, up);
  return Result::Ok;
}

Result D3D_SetProjectionMatrix(float fov_y, float aspect, float z_near, float z_far) {
  if (!D3D_Device()) return Result::Fail;
  ViewParameters& view = D3DApp->view;
  view.fov_y = fov_y;
  view.aspect = aspect;
  view.z_near = z_near;
  view.z_far = z_far;
  D3D_State().projection = Matrix::perspective_fov(fov_y, aspect, z_near, z_far);
  return Result::Ok;
}

void D3D_UpdateScreenTransform() {
  if (!D3D_Device()) return;
  const gfx::State& state = D3D_State();
  ScreenTransform& screen = D3DApp->screen;
  screen.view_direction = normalize(D3DApp->view.target - D3DApp->view.eye);
  screen.viewport_matrix = ViewportMatrix(state.viewport);
  screen.view_projection = state.view * state.projection;
  screen.world_to_screen = screen.view_projection * screen.viewport_matrix;

  // The depth is chosen so that w comes out as 1, whichever sign `m[2][3]` has. The divide then
  // changes nothing, and x is the projection's own scale: 1.5 with a half width of 320 gives 480
  // pixels.
  const Vector3 unit_point{1, 1, 1 / state.projection.m[2][3]};
  screen.screen_scale = transform_coord(unit_point, state.projection).x * screen.viewport_matrix.m[0][0];
}

math::Ray ScreenToWorldRay(float x, float y, const std::optional<math::Rect>& area) {
  const gfx::State& state = D3D_State();
  const math::RectF screen = math::RectF::from(area.value_or(D3D_BackBufferRect()));
  // Undoes the viewport and then the projection at depth 1. The middle of the area gives 0 for
  // both x and y.
  const Vector3 in_view{(2 * x / screen.width() - 1) / state.projection.m[0][0],
                        -(2 * y / screen.height() - 1) / state.projection.m[1][1], 1};
  // A matrix without an inverse leaves the ray in view space, starting at the origin.
  const Matrix to_world = inverse(state.world * state.view).value_or(Matrix::identity());
  return {.origin = to_world.row(3), .direction = transform_normal(in_view, to_world)};
}

/*
 * Pans the battle camera while the map is dragged with the left mouse button. Input first runs
 * through a drag gesture; once that counts as a drag, the node takes the pointer and the cursor.
 * Movement is turned from pixels into a ground offset measured at the middle of the screen. The
 * new target is held inside the map's extent and, over the grid, set above the ground again before
 * the camera follows. A NaN height stands for missing ground.
 */
#include "battle/grid/view_dragger.h"

#include <algorithm>
#include <cmath>

#include "base/screen/screen.h"
#include "battle/grid/input_append.h"
#include "platform/host/input_devices.h"
#include "world/core/core.h"
#include "world/input/container.h"
#include "world/renderer/camera.h"
#include "world/renderer/projection.h"

namespace velmo::battle {

math::Vector3 grid_f_to_world_raised(grid::grid_f p, float raise, float default_y) {
  // Asking with a NaN default tells a cell without ground from one at a real height, so that
  // `raise` is not added to `default_y`.
  math::Vector3 world = grid::to_world_f(p, std::nanf(""));
  world.y = std::isnan(world.y) ? default_y : world.y + raise;
  return world;
}

math::Vector3 screen_to_ground(math::Vector2 pixel, float height) {
  return renderer::unproject_to_plane(pixel, renderer::horizontal_plane(height));
}

}  // namespace velmo::battle

namespace velmo::grid {
namespace {

/// The middle of the virtual screen, in back-buffer pixels.
math::Vector2 screen_centre() {
  const math::Rect& screen = VirtualScreenRect;
  return {static_cast<float>(screen.left + screen.right) * 0.5f, static_cast<float>(screen.top + screen.bottom) * 0.5f};
}

}  // namespace

namespace detail {

base_at_changer_t::base_at_changer_t(core::core_t& owner, const battle_camera_t& camera)
    : extent_(grid_extent()), owner_(&owner), camera_(camera) {}

math::Vector3 base_at_changer_t::clamped(math::Vector3 p) const {
  p.x = std::clamp(p.x, extent_.min_x, extent_.max_x);
  p.z = std::clamp(p.z, extent_.min_z, extent_.max_z);
  return p;
}

}  // namespace detail

at_changer_t::mouse_scroll_t::mouse_scroll_t(const node_t* owner) : dnd_t(owner, mouse_button::left) {
  capture = false;  // Until it is a drag: a press alone may still be a click on a cell.
}

at_changer_t::at_changer_t(core::core_t& owner, const battle_camera_t& camera, const float* height)
    : base_at_changer_t(owner, camera), height_(height) {}

void at_changer_t::input(core::step_input_t& step) {
  const auto event = scroll_.update(step);
  if (scroll_.state() == inputter::dnd_t::state_t::dragging) {
    if (!inputter::is_captured_by(step, this)) inputter::capture(step);
    step.pointer_ok = false;
    if (!cursor_request_) cursor_request_ = owner_->push_cursor(drag_cursor_key, drag_cursor);
  } else {
    cursor_request_.reset();
  }
  if (event && event->moved()) drag(event->prev - event->cur);
}

math::Vector3 at_changer_t::centre_ground() const {
  const std::vector<grid_f> picks = ground_picks_at(screen_centre());
  math::Vector3 c = picks.empty() ? renderer::camera.target : to_world_f(picks.front(), std::nanf(""));
  // Where the point has no ground, the level of the camera's own target stands in, so that the
  // drag still has a plane to measure on.
  if (std::isnan(c.y)) {
    c = battle::screen_to_ground(screen_centre(), camera_.look_at_target().y);
  }
  return c;
}

void at_changer_t::drag(math::Vector2 movement) {
  const math::Vector3 c = centre_ground();
  // Both probes lie on the level of the centre point, so the differences are horizontal offsets
  // for 10 pixels across and 10 down; the factor 0.1 makes them offsets per pixel.
  const math::Vector3 a = battle::screen_to_ground(screen_centre() + math::Vector2{probe_distance, 0}, c.y);
  const math::Vector3 b = battle::screen_to_ground(screen_centre() + math::Vector2{0, probe_distance}, c.y);
  math::Vector3 target = camera_.look_at_target() - ((a - c) * movement.x + (b - c) * movement.y) * drag_factor;
  target = clamped(target);
  const grid_f cell = world_to_grid_f(target);
  if (!is_outside(cell)) {
    target = battle::grid_f_to_world_raised(cell, *height_, target.y);
  } else if (std::isnan(target.y)) {
    // A level line of sight gives NaN probes, which pass through the sum and the clamp; returning
    // here keeps such a target from the camera.
    return;
  }
  camera_.look_at(target, follow_);
}

}  // namespace velmo::grid

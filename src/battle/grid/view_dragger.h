#pragma once

#include <memory>

#include "battle/grid/battle_camera.h"
#include "battle/grid/grid.h"
#include "vlib/node/inputter.h"
#include "world/core/cursor_arbiter.h"
#include "world/input/gestures.h"

namespace velmo::core {
class core_t;
}

namespace velmo::battle {

/// A fractional cell's ground, `raise` above it; `default_y` where the cell has no ground.
math::Vector3 grid_f_to_world_raised(grid::grid_f p, float raise, float default_y);

/// Where the line of sight through a back-buffer pixel meets the level `height`; all NaN when it runs level.
math::Vector3 screen_to_ground(math::Vector2 pixel, float height);

}  // namespace velmo::battle

namespace velmo::grid {

namespace detail {

/// What the view dragger and the grid changer share: the map's extent, taken when they are made, and the camera.
class base_at_changer_t {
 protected:
  base_at_changer_t(core::core_t& owner, const battle_camera_t& camera);

  /// Within the rectangle of the cell centres.
  math::Vector3 clamped(math::Vector3 p) const;

  extent_t extent_;
  std::array<float, 3> follow_ = drag_follow;
  core::core_t* owner_;
  battle_camera_t camera_;
};

}  // namespace detail

/// Pans the camera while the player drags the map with the left mouse button. A press that does not stray more than 4
/// pixels is left to the other nodes, so that it can still select a cell.
class at_changer_t final : public inputter::node_t, public detail::base_at_changer_t {
 public:
  /// The cursor shape of a drag.
  static constexpr CSRTYPE drag_cursor = 3;
  static constexpr int32_t drag_cursor_key = 1;
  /// In back-buffer pixels: how far from the screen's centre the drag measures the ground's scale.
  static constexpr float probe_distance = 10;
  static constexpr float drag_factor = 0.1f;

  /// The camera's target is kept `*height` above the ground; the value belongs to the battle.
  at_changer_t(core::core_t& owner, const battle_camera_t& camera, const float* height);

  void input(core::step_input_t& step) override;

 private:
  class mouse_scroll_t : public inputter::dnd_t {
   public:
    explicit mouse_scroll_t(const node_t* owner);
  };

  void drag(math::Vector2 movement);
  math::Vector3 centre_ground() const;

  mouse_scroll_t scroll_{this};
  const float* height_;
  std::shared_ptr<CSRTYPE> cursor_request_;
};

}  // namespace velmo::grid

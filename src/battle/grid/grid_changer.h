#pragma once

#include <cstdint>
#include <memory>

#include "battle/grid/battle_camera.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/input_append.h"
#include "battle/grid/mouse_follower.h"
#include "battle/grid/view_dragger.h"
#include "vlib/node/advancer.h"
#include "vlib/node/inputter.h"
#include "world/input/bindings.h"

namespace velmo::grid {

/// Moves a cursor store a cell at a time with the arrow keys or the pad's stick, turned with the camera, and makes the
/// camera follow; while no direction is held the cursor follows the mouse, and a drag of the map pans the view. There
/// is one changer at a time, with one mouse follower and one view dragger: asking for a changer while one lives gives
/// that one, retargeted. Main thread only.
///
///     const auto changer = grid::grid_changer(battle, inputters, camera, &focus_height, store, {}, order);
class grid_changer_t final : public inputter::node_t, public advancer::node_t, public detail::base_at_changer_t {
 public:
  /// Seconds from a press to the first repeat, and between later ones.
  static constexpr double first_repeat = 0.25;
  static constexpr double next_repeat = 0.075;
  /// Keeps a direction that lies just off a diagonal from flipping with the smallest turn of the camera.
  static constexpr float turn_bias = 0.008726646f;

  enum class repeat_t : int32_t { released = -1, idle = 0, keyboard = 1, pad = 2 };

  grid_changer_t(const std::shared_ptr<grid_changer_t>& self, core::core_t& owner, input_append_t& picks,
                 const battle_camera_t& camera, const float* height, const std::shared_ptr<cursor_store_t>& store,
                 input_append_t::filter_t filter, int32_t order);

  void input(core::step_input_t& step) override;
  void advance(const core::step_input_t& step) override;

  /// Takes another store and filter, keeping the cursor inside the grid.
  void retarget(const std::shared_ptr<cursor_store_t>& store, input_append_t::filter_t filter);
  /// For so many seconds, a glide of the pointer that the program makes moves no cursor.
  void suppress_hover(double seconds);
  /// The program has put the cursor where the camera now pans: for so many seconds the moving view leaves it there,
  /// and the pointer takes it again once it moves.
  void hold_cursor(double seconds);

  bool enabled = true;

 private:
  const inputter::direction_slot_t& slot(repeat_t source, const core::step_input_t& step) const;
  bool holds(repeat_t source, const core::step_input_t& step) const;
  void follow_held(core::step_input_t& step);
  void start_or_follow_mouse(core::step_input_t& step);
  void begin_hold(core::step_input_t& step, repeat_t source);
  void move(float angle);
  void hold_store(const std::shared_ptr<cursor_store_t>& store);

  input_append_t* picks_;
  std::weak_ptr<cursor_store_t> store_;
  std::shared_ptr<detail::mouse_to_grid_t> follower_;
  std::shared_ptr<at_changer_t> dragger_;
  std::shared_ptr<void> show_token_;
  repeat_t repeat_ = repeat_t::idle;
  double next_repeat_time_ = 0;
  /// Shift turns the camera instead.
  inputter::keyboard_modifier_t keyboard_{{.forbid = inputter::modifier_t::shift}};
  inputter::pad_modifier_t pad_{{.forbid = inputter::modifier_t::shift}};
};

/// The living changer retargeted, or a new one in the owner's input and advance lists, ordered by `order` (its view
/// dragger by `order - 1`). The cursor is pulled into the grid.
std::shared_ptr<grid_changer_t> grid_changer(core::core_t& owner, input_append_t& picks, const battle_camera_t& camera,
                                             const float* height, const std::shared_ptr<cursor_store_t>& store,
                                             input_append_t::filter_t filter, int32_t order);

}  // namespace velmo::grid

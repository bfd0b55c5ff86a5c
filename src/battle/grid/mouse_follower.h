#pragma once

#include <cstdint>
#include <memory>

#include "battle/grid/cursor_store.h"
#include "battle/grid/input_append.h"
#include "platform/math/vector.h"
#include "vlib/node/step_input.h"

namespace velmo::grid::detail {

/// Moves a cursor store to the cell under the mouse pointer when the pointer or the view moves, except that a view
/// moving after a cursor that a direction or the program put elsewhere leaves it there. The grid changer owns the one
/// follower and drives it while no direction is held.
class mouse_to_grid_t {
 public:
  /// In pixels: a smaller move of the pointer moves no cursor.
  static constexpr float min_pointer_move = 4;
  /// In world units: a smaller move of the eye or the point looked at is no change of view.
  static constexpr float min_view_move = 0.001f;

  mouse_to_grid_t(input_append_t& picks, std::weak_ptr<cursor_store_t> store, input_append_t::filter_t filter);

  void retarget(std::weak_ptr<cursor_store_t> store, input_append_t::filter_t filter);

  /// Takes the pointer's position as that of the last update, so that only a later move counts. A direction has moved
  /// the cursor: until the pointer moves, the view that follows the cursor takes it nowhere.
  void record_pointer(const core::step_input_t& step);

  /// The program has put the cursor on a cell that the camera now pans to. For so many seconds a change of view alone
  /// leaves it there, and the pointer takes it again only once it moves from where it rests.
  void hold_cursor(math::Vector2 pointer, double seconds);

  void update(core::step_input_t& step);
  /// Counts the hover suppression and the hold down; the changer calls it each frame.
  void advance(double seconds);

  /// Seconds in which the pointer, while the program moves it itself, moves no cursor.
  double hover_suppression = 0;

 private:
  struct view_t {
    math::Vector3 eye, target, direction;
  };

  static view_t current_view();
  bool view_changed() const;
  grid_f choose_pick();

  input_append_t* picks_;
  std::weak_ptr<cursor_store_t> store_;
  input_append_t::filter_t filter_;
  math::Vector2 pointer_{-1e9f, -1e9f};
  uint32_t last_input_ = 0;
  view_t view_{};
  bool steered_ = false;  ///< The cursor went where a direction put it since the pointer last moved.
  double hold_seconds_ = 0;
};

}  // namespace velmo::grid::detail

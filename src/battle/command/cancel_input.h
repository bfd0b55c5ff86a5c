#pragma once

#include <functional>
#include <memory>

#include "gamedata/grid/cell.h"
#include "vlib/node/inputter.h"

namespace velmo::battle {
class system_t;
}

namespace velmo::battle::phase::manual {

/// Hears the player step back on the battle map: Escape, Backspace or the pad's second button, and a click of the
/// right mouse button while the left one is up, which tells the cell under the pointer (unset over no ground). A key or
/// button that was already down when the listener was made counts only once it has been let go: the press that closed
/// a menu does not step back again from what the menu returns to.
///
///     hold(cancel_input(battle, [this](const grid::grid_i* clicked) { back(); }));
class cancel_input_t final : public inputter::node_t {
 public:
  /// The cell of a right click; none for a key or a button.
  using cancel_t = std::function<void(const grid::grid_i* clicked)>;

  cancel_input_t(system_t& system, cancel_t cancel);

  void input(core::step_input_t& step) override;

 private:
  system_t* system_;
  cancel_t cancel_;
  bool armed_;  ///< No cancel key or right button has been down since the listener was made, or it has been let go.
};

/// A new listener in the battle's input list; it listens while it is held.
std::shared_ptr<cancel_input_t> cancel_input(system_t& system, cancel_input_t::cancel_t cancel);

}  // namespace velmo::battle::phase::manual

#pragma once

#include <memory>

namespace velmo::inputter {
class container_t;
class node_t;
}  // namespace velmo::inputter

namespace velmo::core {

/// What every advancer and inputter is told about one step of its scene.
struct step_input_t {
  double dt = 0;          ///< Seconds.
  double advance_dt = 0;  ///< `dt` while the scene is running, else 0.
  bool active = false;    ///< The main window is.
  bool running = false;   ///< The scene's time passes.
  bool focused = false;   ///< The scene is running, and on top of the process stack.
  inputter::container_t* container = nullptr;
  bool pointer_ok = false;                  ///< The pointer is still on offer: no node has taken it.
  std::weak_ptr<inputter::node_t> current;  ///< The node that is being given input.
};

}  // namespace velmo::core

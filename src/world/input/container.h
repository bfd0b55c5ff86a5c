#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>

#include "base/screen/screen.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "vlib/node/inputter.h"
#include "vlib/node/step_input.h"
#include "vlib/node/tree.h"
#include "world/input/direction.h"

namespace velmo::inputter {

// Where gestures may begin, in units of the virtual screen: every scene core sets the right and bottom edges to the
// virtual screen's when it is made, and battle code may narrow them. (In back-buffer pixels they would keep the
// gestures to the top left of a larger window.)
inline int32_t pointer_clip_left = 0;
inline int32_t pointer_clip_top = 0;
inline int32_t pointer_clip_right = VirtualScreenWidth;
inline int32_t pointer_clip_bottom = VirtualScreenHeight;

/// The four edges above in back-buffer pixels.
math::Rect pointer_clip();

bool is_main_window_active();

struct pointer_t {
  /// The centre of the back-buffer pixel that is pointed at.
  math::Vector2 position{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  bool inside = false;  ///< Of `pointer_clip()`.
};

struct direction_slot_t {
  direction_t current;
  bool pushed = false;  ///< It is held since this step, or another device has taken it over.
  direction_t previous;

  void update(const direction_t& direction);
};

/// A scene's input nodes, and the controls that they read in place of the devices. It does not own the nodes.
///
///     void panel_t::input(core::step_input_t& step) {
///       if (step.pointer_ok && contains(step.container->cursor.get().position)) step.pointer_ok = false;
///       if (step.container->effective.pushed) move_selection(step.container->effective.current.angle);
///     }
class container_t {
 public:
  /// The pointer. It is read at its first use in each step, so all nodes see the same place.
  class cursor_t {
   public:
    explicit cursor_t(container_t& owner) : owner_(owner) {}

    const pointer_t& get();

    /// For whatever may have moved the pointer.
    void invalidate() { stale_ = true; }

   private:
    void recompute();

    container_t& owner_;
    pointer_t value_;
    bool stale_ = true;
  };

  container_t() = default;
  container_t(const container_t&) = delete;
  container_t& operator=(const container_t&) = delete;
  virtual ~container_t() = default;

  void add(const std::shared_ptr<node_t>& node) { list.add(node); }

  /// Told the text of what a node's input threw.
  using failure_handler_t = std::function<void(std::string_view failure)>;

  /// Reads the controls, and offers the step to the node that has captured the pointer and then to all the others.
  /// A node whose input throws is handed to `failed`, which logs it, and dropped from the list and from the capture;
  /// the others still get their input. A Lua error passes on to the script host.
  void input(core::step_input_t& step, const failure_handler_t& failed);

  tree::simplex::container_t<node_t> list;
  std::weak_ptr<node_t> captured;
  cursor_t cursor{*this};

  // These are at rest while the scene is not focused.
  direction_slot_t effective;  ///< The stick, or else the keys.
  direction_slot_t keys;
  direction_slot_t stick;
  direction_slot_t second_stick;
  float trigger = 0;
  bool trigger_pushed = false;
  float previous_trigger = 0;

  uint32_t input_count = 1;  ///< Counts steps, and skips 0.
  uint32_t draw_count = 1;   ///< Moves when what lies under the pointer may have: with each draw and each pointer move.

 private:
  void read_controls(bool focused);
  void offer(core::step_input_t& step, const std::shared_ptr<node_t>& node, const failure_handler_t& failed);
};

/// Takes the pointer for the node that is being given input. It is served first until it lets go or dies.
void capture(core::step_input_t& step);

/// Does nothing unless the node that is being given input holds the capture.
void release_capture(const core::step_input_t& step);

bool is_captured_by(const core::step_input_t& step, const node_t* node);

}  // namespace velmo::inputter

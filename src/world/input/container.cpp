/*
 * Reads the controls once per step and then hands the step to the scene's nodes, one after
 * another. `input` updates the keys, sticks and trigger first and marks the pointer stale, so the
 * nodes work from shared values instead of asking the devices. A living captor is served before
 * the rest. The free functions at the end let a node take or give up that place, and they work on
 * the node that `offer` has put in `step.current`.
 */
#include "world/input/container.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/screen/screen.h"
#include "platform/host/host.h"
#include "platform/math/convert.h"
#include "vlib/log/exception.h"

namespace velmo::inputter {
namespace {

// The sign only tells which trigger leads. Swinging from 0.5 to -0.5 between two steps is
// therefore no new push.
bool is_pulled(float trigger) { return std::abs(trigger) > trigger_dead_zone; }

}  // namespace

// Each edge is scaled first and then shifted by the corner of the virtual screen. With a scale of
// 1.5 and a left origin of 20, 100 units become 20 + 150 = 170.
math::Rect pointer_clip() {
  const auto pixels = [](int32_t units, int32_t origin) {
    return origin + math::truncate(static_cast<double>(units) * ScreenScale);
  };
  const math::Point origin{VirtualScreenRect.left, VirtualScreenRect.top};
  return {pixels(pointer_clip_left, origin.x), pixels(pointer_clip_top, origin.y), pixels(pointer_clip_right, origin.x),
          pixels(pointer_clip_bottom, origin.y)};
}

bool is_main_window_active() { return platform::host().window().is_active(); }

void direction_slot_t::update(const direction_t& direction) {
  previous = std::exchange(current, direction);
  // Lasts one step per press. The second test makes `effective` push again when a stick takes over
  // from keys that are still held, or hands back to them.
  pushed = current.held() && (!previous.held() || current.source != previous.source);
}

const pointer_t& container_t::cursor_t::get() {
  if (std::exchange(stale_, false)) recompute();
  return value_;
}

void container_t::cursor_t::recompute() {
  const math::Point pixel = platform::host().input().pointer();
  const math::Vector2 position{static_cast<float>(pixel.x) + 0.5f, static_cast<float>(pixel.y) + 0.5f};
  // The initial position is NaN, which is unequal to everything, so the first read counts as a
  // move too.
  if (position != value_.position) ++owner_.draw_count;
  value_ = {position, pointer_clip().contains(pixel)};
}

void container_t::input(core::step_input_t& step, const failure_handler_t& failed) {
  if (++input_count == 0) input_count = 1;
  read_controls(step.focused);
  cursor.invalidate();

  // Locked once for the whole walk: the captor stays alive, and it is skipped below even if it
  // lets go during its own turn, so it does not get the step twice.
  const std::shared_ptr<node_t> captor = captured.lock();
  if (captor) offer(step, captor, failed);
  list.for_each_reverse([&](const std::shared_ptr<node_t>& node) {
    if (node != captor) offer(step, node, failed);
  });
  step.current.reset();
}

// A failing node would otherwise end the walk in every frame, and leave every node after it without input for good.
void container_t::offer(core::step_input_t& step, const std::shared_ptr<node_t>& node,
                        const failure_handler_t& failed) {
  step.current = node;
  try {
    node->input(step);
  } catch (...) {
    const std::string failure = caught_failure_text();  // A Lua error passes on.
    failed(failure);
    list.remove_from_tree(node.get());
    // Otherwise the dropped node would still be served first in the next step, for as long as
    // something else keeps it alive.
    if (captured.lock() == node) captured.reset();
  }
}

void container_t::read_controls(bool focused) {
  // Without focus everything reads as at rest, so a trigger that is still held when focus returns
  // counts as pushed again.
  previous_trigger = std::exchange(trigger, focused ? read_trigger() : 0);
  trigger_pushed = is_pulled(trigger) && !is_pulled(previous_trigger);
  keys.update(focused ? read_keys() : direction_t{});
  stick.update(focused ? read_stick() : direction_t{});
  second_stick.update(focused ? read_second_stick() : direction_t{});
  effective.update(stick.current.source != direction_t::source_t::none ? stick.current : keys.current);
}

void capture(core::step_input_t& step) {
  step.pointer_ok = false;
  step.container->captured = step.current;
}

void release_capture(const core::step_input_t& step) {
  if (is_captured_by(step, step.current.lock().get())) step.container->captured.reset();
}

bool is_captured_by(const core::step_input_t& step, const node_t* node) {
  // An expired capture locks to null. Testing `node` first keeps a null node from matching it.
  return node && step.container && step.container->captured.lock().get() == node;
}

}  // namespace velmo::inputter

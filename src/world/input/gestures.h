#pragma once

#include <cstdint>
#include <optional>

#include "platform/math/vector.h"
#include "vlib/node/inputter.h"
#include "vlib/node/step_input.h"

namespace velmo::inputter {

/// Recognises drag and drop. Its owner updates it from its own `input`, in every step while a gesture runs.
///
///     dnd_t drag{this, mouse_button::left};
///     if (const auto event = drag.update(step); event && event->moved()) offset += event->cur - event->prev;
class dnd_t {
 public:
  enum class phase_t {
    cancelled = -1,
    pressed = 0,
    drag_started = 1,
    dragged = 2,
    released = 3,  ///< A drop, or a click if no drag had started.
  };

  /// In back-buffer pixels.
  struct event_t {
    math::Vector2 cur, prev, start;
    phase_t phase = phase_t::pressed;

    bool moved() const { return phase == phase_t::drag_started || phase == phase_t::dragged; }
  };

  enum class state_t { cancelled = -1, idle = 0, pressed = 1, dragging = 2 };

  dnd_t(const node_t* owner, uint32_t button) : button(button), owner_(owner) {}
  virtual ~dnd_t() = default;

  virtual std::optional<event_t> update(core::step_input_t& step);

  state_t state() const { return state_; }

  /// Makes the next update end the gesture, if one runs.
  void cancel();

  uint32_t button;            ///< By `mouse_button`.
  bool capture = true;        ///< Keeps the pointer from other nodes while the gesture runs.
  bool on_press_only = true;  ///< A button that is already down begins nothing.
  double not_before = 0;      ///< No gesture begins until `GetAppTime` has passed this.

 private:
  bool may_begin(const core::step_input_t& step) const;
  bool may_go_on(const core::step_input_t& step) const;
  event_t begin(core::step_input_t& step, math::Vector2 pointer);
  std::optional<event_t> follow(core::step_input_t& step, math::Vector2 pointer);
  event_t report(state_t state, phase_t phase, math::Vector2 pointer);

  const node_t* owner_;
  event_t event_;
  state_t state_ = state_t::idle;
};

/// Reports `pressed`, and then `released` or, once the pointer has strayed, `cancelled`.
class click_t : public dnd_t {
 public:
  using dnd_t::dnd_t;

  std::optional<event_t> update(core::step_input_t& step) override;
};

}  // namespace velmo::inputter

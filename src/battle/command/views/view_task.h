#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "battle/phase/phase.h"

namespace velmo::battle::phase::manual {

/// What every view of the command phase is: a task that hands the player's answer to its callback once, just before it
/// finishes with 0, and whose menus and keys act only while it is active. `Self` is the view, made by
/// `pre_shared::make`, which passes its own pointer first.
template <class Self, class... Answer>
class view_task_t : public task_t {
 public:
  using done_t = std::function<void(Answer...)>;

 protected:
  view_task_t(std::weak_ptr<Self> self, tasked_phase_t& phase, done_t done)
      : task_t(phase), self_(std::move(self)), done_(std::move(done)) {}

  /// Calls the callback, which may push the next task, and finishes. The view lives until both are done.
  void answer(Answer... answer) {
    const std::shared_ptr<Self> me = self_.lock();
    if (!me) return;
    const done_t callback = done_;
    if (callback) callback(std::move(answer)...);
    finish(0);
  }

  /// A handler for a menu, a grid selector or the cancel keys that runs, with the view in front of its arguments, only
  /// while the view lives and is active.
  template <class Handler>
  auto while_active(Handler handler) const {
    return [self = self_, handler = std::move(handler)](auto&&... arguments) {
      const std::shared_ptr<Self> me = self.lock();
      if (me && me->active()) handler(*me, std::forward<decltype(arguments)>(arguments)...);
    };
  }

  const std::weak_ptr<Self>& weak_self() const { return self_; }

 private:
  std::weak_ptr<Self> self_;
  done_t done_;
};

}  // namespace velmo::battle::phase::manual

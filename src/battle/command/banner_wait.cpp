/*
 * Polls the notices once a step and, at the first active step with none of the three kinds busy,
 * runs the continuation and finishes.
 */
#include "battle/command/banner_wait.h"

#include <utility>

#include "battle/notice/notice.h"
#include "battle/system/system.h"

namespace velmo::battle::phase::manual {

bool phase_banners_showing() {
  return notice::busy(notice::kind::title) || notice::busy(notice::kind::stage_texts) ||
         notice::busy(notice::kind::phase);
}

banner_wait_t::banner_wait_t(std::weak_ptr<banner_wait_t> self, tasked_phase_t& phase, std::function<void()> then)
    : task_t(phase), self_(std::move(self)), then_(std::move(then)) {}

void banner_wait_t::activate(int32_t) {
  // A second activation must not put the node into the advancer list again.
  if (std::exchange(registered_, true)) return;
  if (const std::shared_ptr<banner_wait_t> self = self_.lock()) system->advancers.add(self);
}

void banner_wait_t::advance(const core::step_input_t&) {
  if (done_ || !active() || phase_banners_showing()) return;
  // Set before the callback, so an advance reached from inside it returns early.
  done_ = true;
  const std::shared_ptr<banner_wait_t> keep = self_.lock();  // Finishing lets go of the task.
  if (then_) then_();
  finish(0);
}

}  // namespace velmo::battle::phase::manual

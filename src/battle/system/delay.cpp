/*
 * Runs timed work on the core's advancers: a countdown that calls a function, and a fader that
 * writes a shared value. Each node is registered both to advance and as a suicidable.
 */
#include "battle/system/delay.h"

#include "vlib/node/fader.h"
#include "world/core/core.h"

namespace velmo::battle {

void phase::delay_t::advance(const core::step_input_t& step) {
  if (!step.running) return;
  remaining_ -= step.advance_dt;
  if (remaining_ > 0) return;
  // The member is emptied before the call, so the function cannot run a second time.
  if (const std::function<void()> function = std::exchange(function_, nullptr)) function();
  suicide();
}

void start_phase_delay(core::core_t& core, double seconds, std::function<void()> function) {
  auto delay = std::make_shared<phase::delay_t>(seconds, std::move(function));
  core.advancers.add(delay);
  core.suicidables.adopt(delay);
}

void start_double_fader(core::core_t& core, double seconds, double from, double to, std::shared_ptr<double> target) {
  auto fader = std::make_shared<core::fader_t<double>>(seconds, from, to, [target](double v) { *target = v; });
  core.advancers.add(fader);
  core.suicidables.adopt(fader);
}

}  // namespace velmo::battle

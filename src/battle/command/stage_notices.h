#pragma once

#include <functional>
#include <memory>

#include "battle/phase/phase.h"
#include "vlib/node/advancer.h"

namespace velmo::battle {
class system_t;
}

namespace velmo::battle::phase::manual {

/// The stage's title and texts as banners, at the first call for a battle only.
void show_stage_notices_once(system_t& system);

/// Whether the turn's banner or the stage's title or texts are on the screen or waiting.
bool phase_banners_showing();

/// The player's phase takes no input while its banners show, "banner": once they are gone it runs `then`, which
/// pushes the phase's first task, and finishes.
class banner_wait_t final : public task_t, public advancer::node_t {
 public:
  banner_wait_t(std::weak_ptr<banner_wait_t> self, tasked_phase_t& phase, std::function<void()> then);

  const char* name() const override { return "banner"; }
  void activate(int32_t argument) override;
  void advance(const core::step_input_t& step) override;

 private:
  std::weak_ptr<banner_wait_t> self_;
  std::function<void()> then_;
  bool registered_ = false;
  bool done_ = false;
};

}  // namespace velmo::battle::phase::manual

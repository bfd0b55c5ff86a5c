#pragma once

#include <functional>
#include <memory>

#include "battle/phase/phase.h"
#include "vlib/node/advancer.h"

namespace velmo::battle::phase::manual {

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

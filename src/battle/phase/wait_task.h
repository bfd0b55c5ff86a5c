#pragma once

#include <memory>

#include "battle/phase/phase.h"
#include "vlib/node/advancer.h"

namespace velmo::battle::phase {

/// Waits for so many seconds of battle time while it is active, then finishes with 0.
class wait_task_t : public task_t, public advancer::node_t {
 public:
  wait_task_t(std::weak_ptr<wait_task_t> self, tasked_phase_t& phase, double seconds);

  const char* name() const override { return "wait"; }
  void activate(int32_t argument) override;
  void advance(const core::step_input_t& step) override;

 protected:
  /// Lists the task among the battle's advancers now, rather than when it first becomes active.
  void register_now();

 private:
  std::weak_ptr<wait_task_t> self_;
  double remaining_;
  bool done_ = false;
  bool registered_ = false;
};

}  // namespace velmo::battle::phase

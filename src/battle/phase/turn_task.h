#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/phase/phase.h"
#include "vlib/node/advancer.h"

namespace velmo::battle::phase {

/// One named step of an upkeep or a turn end. At its first step as the active task it does its work, which tells how
/// many seconds of battle time its staging takes and may push tasks of its own; it finishes with 0 once that time has
/// passed, those tasks are done and no script that the work queued is left to run.
class turn_task_t : public task_t, public advancer::node_t {
 public:
  /// The seconds to wait. What the work gives the task to hold lives until the task is over.
  using work_t = std::function<double(task_t& task)>;

  turn_task_t(std::weak_ptr<turn_task_t> self, tasked_phase_t& phase, const char* name, work_t work);

  const char* name() const override { return name_; }
  void activate(int32_t argument) override;
  void advance(const core::step_input_t& step) override;
  /// Work that failed is over: the phase goes on with its next task.
  void dropped() override;

 private:
  std::weak_ptr<turn_task_t> self_;
  const char* name_;
  work_t work_;
  bool registered_ = false;
  bool started_ = false;
  bool finished_ = false;
  double remaining_ = 0;
};

}  // namespace velmo::battle::phase

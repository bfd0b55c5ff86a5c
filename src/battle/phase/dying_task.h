#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/phase/phase.h"
#include "battle/phase/unit_result.h"
#include "vlib/node/advancer.h"

namespace velmo::battle::phase {

/// "dying": the fallen units leave the battle. Each one that still exists is taken out with its result record, the
/// defeat events fire for them, and the task finishes with 0 once every one of them has faded and left.
///
///     phase.push_task(pre_shared::make<dying_task_t>(phase, std::move(fallen), actor), 0);
class dying_task_t : public task_t, public advancer::node_t {
 public:
  /// How long a fallen unit takes to fade away.
  static constexpr double fade_seconds = 1.0;

  /// `defeater` is the unit whose command felled them, or null: then each one's last attacker counts.
  dying_task_t(std::weak_ptr<dying_task_t> self, tasked_phase_t& phase, std::vector<unit_result_t> fallen,
               std::shared_ptr<unit::unit_t> defeater = nullptr);

  const char* name() const override { return "dying"; }
  void activate(int32_t argument) override;
  void advance(const core::step_input_t& step) override;

 private:
  void take_out();

  std::weak_ptr<dying_task_t> self_;
  std::vector<unit_result_t> fallen_;
  std::weak_ptr<unit::unit_t> defeater_;
  bool taken_out_ = false;
  bool finished_ = false;
};

}  // namespace velmo::battle::phase

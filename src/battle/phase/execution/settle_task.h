#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/phase/phase.h"
#include "vlib/node/advancer.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase {

/// A step of a command: once it is the top of the stack it does its work, and it finishes when all that the work set
/// going has played out: the motions it watches, the motion queues of the units it watches, and the script calls that
/// events queued on the battle.
///
///     phase.push_task(pre_shared::make<settle_task_t>(phase, "enter", [unit](settle_task_t& task) {
///       enter_spots(*task.system, *unit);
///     }), argument);
class settle_task_t : public task_t, public advancer::node_t {
 public:
  using work_t = std::function<void(settle_task_t& task)>;

  settle_task_t(std::weak_ptr<settle_task_t> self, tasked_phase_t& phase, const char* name, work_t work);

  const char* name() const override { return name_; }
  void activate(int32_t argument) override;
  void advance(const core::step_input_t& step) override;

  /// Waits until the node has ended.
  void watch(std::weak_ptr<void> node) { nodes_.push_back(std::move(node)); }
  /// Waits until nothing plays or waits in the unit's motion queue, or the unit is gone.
  void watch(const std::shared_ptr<unit::unit_t>& unit) { units_.push_back(unit); }
  /// Waits, once all else has played out, until the unit's figure stands on the unit's cell again, as after a push,
  /// though no longer than `figure_patience`.
  void watch_in_place(const std::shared_ptr<unit::unit_t>& unit) { in_place_.push_back(unit); }

  static constexpr double figure_patience = 2.0;

 private:
  bool settled() const;
  bool figures_in_place() const;

  std::weak_ptr<settle_task_t> self_;
  const char* name_;
  work_t work_;
  std::vector<std::weak_ptr<void>> nodes_;
  std::vector<std::weak_ptr<unit::unit_t>> units_;
  std::vector<std::weak_ptr<unit::unit_t>> in_place_;
  double waited_for_figures_ = 0;
  bool started_ = false;
  bool done_ = false;
};

}  // namespace velmo::battle::phase

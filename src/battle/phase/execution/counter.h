#pragma once

#include <memory>
#include <vector>

#include "battle/phase/phase.h"
#include "vlib/node/advancer.h"

namespace velmo::battle::phase {

class commander_t;
struct action_t;

/// The answers to an attack: for each target that the attack of an opponent harmed, that still stands and holds a
/// counter ability, a command of its basic skill aimed at the attacker, when the attacker stands within its reach.
/// An answer is not answered in turn.
std::vector<std::shared_ptr<commander_t>> counter_commanders(const action_t& action);

/// "counter": carries out one answer as a command of its own, a step after it became the top of the stack.
class counter_task_t : public task_t, public advancer::node_t {
 public:
  counter_task_t(std::weak_ptr<counter_task_t> self, tasked_phase_t& phase, std::shared_ptr<commander_t> commander);

  const char* name() const override { return "counter"; }
  void activate(int32_t argument) override;
  void advance(const core::step_input_t& step) override;

 private:
  std::weak_ptr<counter_task_t> self_;
  std::shared_ptr<commander_t> commander_;
  int32_t argument_ = 0;
  bool registered_ = false;
  bool pending_ = false;
  bool done_ = false;
};

}  // namespace velmo::battle::phase

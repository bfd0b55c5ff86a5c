#pragma once

#include <cstdint>
#include <memory>

#include "battle/phase/commander.h"
#include "battle/phase/phase.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase::manual {

class manual_phase_t;

/// Carries a confirmed command out, "execute": the commander runs again each time the tasks that it pushed are done,
/// and once it is over its unit rests and the top level returns.
class command_runner_t final : public task_t {
 public:
  command_runner_t(std::weak_ptr<command_runner_t> self, manual_phase_t& phase, std::shared_ptr<commander_t> commander);

  const char* name() const override { return "execute"; }
  void activate(int32_t argument) override;

 private:
  std::weak_ptr<command_runner_t> self_;
  manual_phase_t* phase_;
  std::shared_ptr<commander_t> commander_;
};

}  // namespace velmo::battle::phase::manual

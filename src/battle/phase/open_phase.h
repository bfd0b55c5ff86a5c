#pragma once

#include <memory>

#include "battle/phase/phase.h"

namespace velmo::battle::phase {

/// A battle's first phase. It stands until the battle is decided and then leaves no successor, so that the battle
/// ends with its last motion.
class open_phase_t : public phase_t {
 public:
  explicit open_phase_t(system_t& system) : system_(&system) {}

  void advance(const core::step_input_t& step) override;
  void next() override;

 private:
  system_t* system_;
};

}  // namespace velmo::battle::phase

#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "battle/phase/phase.h"

namespace velmo::battle::unit {
class unit_t;
}

/// The enemy side's action phase: one unit's move and command after another, chosen by the automatic opponent,
/// until no unit of the side can act.
namespace velmo::battle::phase::automatic {

class automatic_phase_t : public action_phase_t {
 public:
  automatic_phase_t(std::weak_ptr<automatic_phase_t> self, system_t& system, int32_t side);

  /// The side's units end their rest; with anyone to act, the money display hides and the AI task starts.
  void start() override;
  void leave() override;
  std::shared_ptr<task_t> resume_base_task(int32_t argument) override;

  /// The unit rests for the rest of the phase, and so is no longer active.
  void mark_acted(unit::unit_t& unit);
  /// It may act again in this phase.
  void unmark_acted(unit::unit_t& unit);
  bool has_acted(const unit::unit_t& unit) const;

 private:
  void push_ai_task(int32_t argument);

  std::weak_ptr<automatic_phase_t> self_;
  std::map<uint64_t, std::shared_ptr<void>> acted_;  ///< The unit's rest handle, by its serial.
  std::shared_ptr<void> hud_hidden_;
};

}  // namespace velmo::battle::phase::automatic

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/command/command_menu.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase::manual {

class manual_phase_t;

/// The developer's entry of the command menu, "developer": the unit's vitals restored, its anger raised to the top
/// of the gauge, or the battle won or lost at once.
class developer_menu_t final : public menu_task_t {
 public:
  enum entry_t : intptr_t { restore = 1, anger = 2, win = 3, lose = 4 };

  /// The highest anger that may be set.
  static constexpr float full_anger = 99.0f;

  developer_menu_t(std::weak_ptr<developer_menu_t> self, manual_phase_t& phase,
                   const std::shared_ptr<unit::unit_t>& unit);

  const char* name() const override { return "developer"; }

 private:
  std::vector<menu_entry_t> entries() override;
  void on_decide(intptr_t value) override;
  unit::unit_t* beside() const override { return unit_.lock().get(); }

  manual_phase_t* phase_;
  std::weak_ptr<unit::unit_t> unit_;
};

}  // namespace velmo::battle::phase::manual

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/command/command_menu.h"
#include "battle/unit/skill.h"
#include "gamedata/grid/cell.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase::manual {

class manual_phase_t;

/// What the moved unit does, "command": the skills that it can use now, with their costs, its carried items, sending
/// a called unit back, then "wait", and with the developer's switch the developer's entry. An item is used as the
/// skill of its own id, so its skill is offered among the items only. Stepping back undoes the move: the unit stands on
/// its cell again, facing as before, and the move selector returns.
class command_selector_t final : public menu_task_t {
 public:
  static constexpr intptr_t wait_value = -1;
  static constexpr intptr_t developer_value = -2;
  static constexpr intptr_t items_value = -3;
  static constexpr intptr_t send_back_value = -4;

  command_selector_t(std::weak_ptr<command_selector_t> self, manual_phase_t& phase,
                     const std::shared_ptr<unit::unit_t>& unit, grid::grid_i origin, int32_t origin_facing);

  const char* name() const override { return "command"; }

  /// The skills offered, in the menu's order.
  const std::vector<unit::skill_t>& skills() const { return skills_; }

 private:
  std::vector<menu_entry_t> entries() override;
  void on_decide(intptr_t value) override;
  unit::unit_t* beside() const override { return unit_.lock().get(); }
  void on_cancel() override;
  void aim(const unit::skill_t& skill, int32_t item_id = 0);
  void use_item(int32_t item_id);

  manual_phase_t* phase_;
  std::weak_ptr<unit::unit_t> unit_;
  grid::grid_i origin_;
  int32_t origin_facing_;
  std::vector<unit::skill_t> skills_;
};

/// Runs the unit's wait: the unit has acted.
void run_wait(manual_phase_t& phase, unit::unit_t& unit, grid::grid_i origin);

}  // namespace velmo::battle::phase::manual

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/grid/panels/panel_renderer.h"
#include "battle/phase/firing.h"
#include "battle/phase/phase.h"
#include "battle/unit/skill.h"
#include "gamedata/grid/cell.h"
#include "vlib/node/advancer.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase::manual {

class manual_phase_t;

/// Where the chosen skill aims, "destination": the skill's reach is shown, the cells that can be aimed at brighter,
/// and the cells that a use at the cursor affects pulse, with the element's effect on each unit there as a
/// percentage over its head. Choosing a cell asks for confirmation, and then the command is carried out. Stepping back
/// returns to the command menu.
class destination_selector_t final : public task_t, public advancer::node_t {
 public:
  static constexpr uint32_t reach_colour = 0x60FF9040;
  static constexpr uint32_t target_colour = 0x90FF6020;

  /// `item_id` names the carried item that the use spends, or 0.
  destination_selector_t(std::weak_ptr<destination_selector_t> self, manual_phase_t& phase,
                         const std::shared_ptr<unit::unit_t>& unit, const unit::skill_t& skill, grid::grid_i origin,
                         int32_t item_id = 0);

  const char* name() const override { return "destination"; }
  void activate(int32_t argument) override;
  void deactivate(int32_t argument) override;
  void advance(const core::step_input_t& step) override;

  /// The cells that a use aimed at the cell affects.
  const command_t::points_t& points_at(grid::grid_i cell);
  bool is_target(grid::grid_i cell) const;

  /// Lets go of what the selectors worked out, for a battle that is gone.
  static void release_cache();

 private:
  struct cache_t;
  static std::shared_ptr<cache_t>& newest_cache();

  void place_cursor();
  void show_area(grid::grid_i cell);
  void choose(grid::grid_i cell);
  void carry_out(grid::grid_i cell);

  std::weak_ptr<destination_selector_t> self_;
  manual_phase_t* phase_;
  std::weak_ptr<unit::unit_t> unit_;
  unit::skill_t skill_;
  grid::grid_i origin_;
  int32_t item_id_;
  std::shared_ptr<cache_t> cache_;
  const firing_record_t* record_ = nullptr;
  grid::grid_i shown_cell_;
  grid::panel_handle_t area_;
  std::vector<std::shared_ptr<void>> percentages_;
};

}  // namespace velmo::battle::phase::manual

#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "battle/ai/ai_task.h"
#include "battle/phase/firing.h"

namespace velmo::battle::phase::automatic {

/// What one planning call works out once: the targets' worths, the cells each unit could strike this turn, and the
/// occupancy map of each side.
struct planning_t {
  explicit planning_t(ai_task_t& task);

  /// 1 where a unit of the side stands, 2 where another does.
  const grid::unit_map_t& side_map(int32_t side);
  /// The cells that the unit's basic skill could affect from anywhere it can go this turn, row by row.
  const std::vector<grid::grid_i>& attack_cells(unit::unit_t& unit);
  /// The function's worth of the unit, from the first time it was asked; a worth of 0 counts as -1.
  int32_t value(unit::unit_t& unit, const target_value_t& function);

  ai_task_t& task;
  height_step_cache_t steps;

 private:
  std::map<int32_t, grid::unit_map_t> side_maps;
  std::map<std::pair<const unit::unit_t*, grid::grid_i>, std::vector<grid::grid_i>> attack_cells_;
  std::map<const unit::unit_t*, int32_t> values_;
};

/// Whether the skill's usage condition lets it be used on the target: the target could strike an opponent this
/// turn, or some opponent could strike it (each negated by its flag). True for a skill without one.
bool usage_condition_met(uint32_t flags, unit::unit_t& target, planning_t& planning);

/// How much a target is worth to the skill, by the effect that decides.
target_value_t target_value_function(const skill_record_t& skill);

}  // namespace velmo::battle::phase::automatic

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "battle/grid/search.h"
#include "battle/phase/commander.h"
#include "battle/phase/firing.h"
#include "battle/phase/phase.h"
#include "battle/phase/wait_task.h"
#include "battle/phase/walk_follower.h"
#include "battle/unit/skill.h"
#include "gamedata/grid/cell.h"
#include "vlib/node/advancer.h"
#include "vlib/node/multi_queue.h"

namespace velmo::battle::unit {
class unit_t;
class logical_t;
}  // namespace velmo::battle::unit

namespace velmo::battle::phase::automatic {

class automatic_phase_t;
class data_t;
struct planning_t;

/// The automatic opponent's command: at most one skill use, none for a wait. Once it is over, its unit has acted.
class commander_t : public phase::commander_t {
 public:
  using phase::commander_t::commander_t;

  bool execute(tasked_phase_t& phase, int32_t argument) override;
  bool is_automatic() const override { return true; }
};

/// A cell that the approach heads for, and how many steps from the unit it lies without the turn's limit.
struct goal_t {
  grid::grid_i cell;
  int32_t steps = 0;
};

/// The entry that the opponent makes for a unit's basic skill: free, certain and usable.
inline unit::skill_t basic_skill_entry(const skill_record_t* basic) {
  unit::skill_t entry;
  entry.skill = basic;
  entry.chance = 1.0f;
  entry.usable = true;
  return entry;
}

/// How much a target is worth to a skill, 0 to 100; -100 for one that must not be hit.
using target_value_t = std::function<int32_t(unit::logical_t& target)>;

/// The opponent's base task "AI": whenever it is the top of the stack, it finishes the last unit's step and starts
/// the next one's move or command, until nobody is left to act; then it clears the stack, and the phase ends.
class ai_task_t : public task_t {
 public:
  ai_task_t(std::weak_ptr<ai_task_t> self, automatic_phase_t& phase);

  const char* name() const override { return "AI"; }
  void activate(int32_t argument) override;

  automatic_phase_t& automatic_phase() const { return *phase_; }
  int32_t acting_side() const;
  int32_t other_side() const;

  // Where the unit goes.

  /// Moves the unit to the best of the cells for the skill, or for no skill; true when a movement was pushed.
  bool choose_cell_and_move(unit::unit_t& unit, const std::vector<grid::grid_i>& cells, const skill_record_t* skill);
  bool approach(unit::unit_t& unit, std::vector<goal_t> goals);
  bool go_to_target(unit::unit_t& unit);
  bool go_to_hotspot(unit::unit_t& unit);
  bool approach_opponents(unit::unit_t& unit);
  /// A short wait on the unit's own cell, else a walk watched by "watch".
  bool try_move(unit::unit_t& unit, grid::grid_i cell);
  /// Both searches from the unit's cell and its reachable cells.
  void search_from(unit::unit_t& unit);

  // What it uses.

  bool try_skill(unit::unit_t& unit, const unit::skill_t& entry);
  bool plan_skill_use(unit::unit_t& unit, const unit::skill_t& entry, const target_value_t& value, bool check_only);
  std::shared_ptr<commander_t> build_unit_command(unit::unit_t& unit, grid::grid_i before);
  std::shared_ptr<commander_t> build_skill_command(unit::unit_t& unit, grid::grid_i before, const unit::skill_t& entry);
  std::shared_ptr<commander_t> build_wait_command(unit::unit_t& unit, grid::grid_i before);

  /// The next core step takes no time, so that planning does not show as a jump.
  void request_zero_step();

  /// The command under way, or null.
  const commander_t* pending_commander() const { return pending_commander_.get(); }

  /// Fills both maps for the acting side from where the units stand now.
  void rebuild_maps();

 private:
  struct point_score_t;

  /// Finishes the last unit's step and starts the next one's.
  void next_step(int32_t argument);
  void meet_new_units();
  bool finish_pending_commander(int32_t argument, bool& extra);
  bool finish_pending_unit(bool& extra);
  bool start_action(std::vector<std::shared_ptr<unit::unit_t>> group);
  bool target_cell_pass(const std::vector<std::shared_ptr<unit::unit_t>>& group);
  bool hotspot_pass(const std::vector<std::shared_ptr<unit::unit_t>>& group);
  bool action_passes(const std::vector<std::shared_ptr<unit::unit_t>>& group, int passes);
  bool act_in_place(unit::unit_t& unit);
  void set_pending(unit::unit_t& unit);
  std::optional<point_score_t> score_point(unit::unit_t& unit, const skill_record_t& skill,
                                           const firing_record_t& record, grid::grid_i point,
                                           const target_value_t& function, planning_t& planning, bool& rotation);
  /// The best point for the command, unset when nothing is collected; nothing when no target is worth it.
  std::optional<grid::grid_i> choose_target(unit::unit_t& unit, const skill_record_t& skill,
                                            const firing_record_t& record);
  static void draw_fortune(command_t& command);
  void refresh_phase();

  std::weak_ptr<ai_task_t> self_;
  automatic_phase_t* phase_;
  std::weak_ptr<unit::unit_t> pending_unit_;
  grid::grid_i pending_cell_;
  std::shared_ptr<commander_t> pending_commander_;
  grid::unit_map_t own_map_;
  grid::unit_map_t other_map_;
  grid::grid_search_result_t search_a_;
  grid::grid_search_result_t search_b_;
  std::vector<grid::grid_i> reachable_;
  std::set<uint64_t> seen_;  ///< By serial.
};

/// The wait of the opponent's phase, "wait". A duration too small to count is raised to the least that does.
class wait_task_t : public phase::wait_task_t {
 public:
  wait_task_t(std::weak_ptr<wait_task_t> self, tasked_phase_t& phase, double seconds);
};

/// Watches a unit's walk, "watch": shows where it could go and follows it with the camera until the walk is over.
class wait_move_t : public walk_follower_t {
 public:
  static constexpr uint32_t reach_colour = 0x9020A020;
  static constexpr double camera_seconds = 3.0;

  wait_move_t(std::weak_ptr<wait_move_t> self, tasked_phase_t& phase, const std::shared_ptr<unit::unit_t>& unit,
              const multi_queue::node_t::pointer_t& walk, std::vector<grid::grid_i> cells);

  const char* name() const override { return "watch"; }
  void activate(int32_t argument) override;

 private:
  /// Keeps the unit's height above the ground in the battle and turns the camera after it.
  void follow(const math::Vector3& position) override;

  std::vector<grid::grid_i> cells_;
};

/// The unit's movement values for the order in which units act: the smaller range, a range of 0 not counting.
int32_t movement_value(unit::logical_t& logical);

}  // namespace velmo::battle::phase::automatic

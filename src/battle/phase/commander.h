#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/object/hook.h"
#include "battle/phase/phase.h"
#include "gamedata/grid/cell.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase {

/// One unit's command, from its choice to its end: the skill uses (none for a wait), where it aims, and what it
/// reaches from there. Made by the command phase or the automatic opponent, it is carried out step by step by
/// `execute`, which the phase calls again whenever the tasks that it pushed are done.
///
///     auto commander = pre_shared::make<commander_t>(unit, cell_before_move);
///     commander->commands.push_back(command);
///     commander->area = std::make_shared<command_t::area_t>(record);
///     commander->target = cell;
///     if (!commander->execute(phase, 0)) keep(commander);  // Its tasks run first.
class commander_t {
 public:
  /// The first flag marks a skill command; a wait has both.
  static constexpr size_t skill_option = 0;
  static constexpr size_t wait_option = 1;

  commander_t(std::weak_ptr<commander_t> self, const std::shared_ptr<unit::unit_t>& unit, grid::grid_i cell);
  virtual ~commander_t() = default;

  commander_t(const commander_t&) = delete;
  commander_t& operator=(const commander_t&) = delete;

  virtual std::shared_ptr<unit::unit_t> acting_unit() const { return unit.lock(); }
  /// The skill use, or null for a wait.
  virtual const command_t* command() const { return commands.empty() ? nullptr : &commands.front(); }
  /// True once the command is over; false while tasks that it pushed must run first.
  virtual bool execute(tasked_phase_t& phase, int32_t argument);

  bool is_wait() const { return commands.empty(); }
  std::shared_ptr<commander_t> shared_from_this() const { return self_.lock(); }

  std::weak_ptr<unit::unit_t> unit;
  grid::grid_i cell;  ///< Where the unit stood before it moved.
  std::vector<command_t> commands;
  uint8_t options[2] = {0, 0};
  std::shared_ptr<command_t::area_t> area;
  grid::grid_i target;

 private:
  std::weak_ptr<commander_t> self_;
  int32_t step_ = 0;  ///< How often `execute` has been called.
};

/// Carries out a skill command: makes the participants' work, runs the skill's effects on them, writes the vitals back
/// and stages the reactions, pushing tasks on the phase; answers true once nothing of it is left to wait for. `step`
/// counts the calls for this command from 0. Until it is filled in, a skill command only lets one step pass.
inline Hook<bool(commander_t& commander, tasked_phase_t& phase, int32_t argument, int32_t step)> CarryOutCommandHook;

}  // namespace velmo::battle::phase

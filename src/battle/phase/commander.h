#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/phase/phase.h"
#include "gamedata/grid/cell.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase {

struct action_t;
struct territory_step_t;

/// What the command interface hands over for one unit's command: who acts, where it stood before its move, the skill
/// use (none for a wait), the carried item that the use spends (0 for none), and the cell it aims at.
struct command_t::pack_t {
  std::weak_ptr<unit::unit_t> unit;
  grid::grid_i before;
  std::shared_ptr<command_t> command;
  int32_t item_id = 0;
  grid::grid_i target;
};

/// What a carried-out skill use did to each participant.
struct command_t::result_t {
  struct entry_t {
    std::weak_ptr<unit::unit_t> unit;
    float hp_before = 0;
    float hp_after = 0;
    float mp_before = 0;
    float mp_after = 0;
    bool hit = false;
    bool critical = false;
    bool fallen = false;
  };

  std::vector<entry_t> entries;  ///< The actor first, then the targets in their order.
  bool any_effect = false;       ///< Some effect of the skill took effect.
};

/// One unit's command, from its choice to its end: the skill uses (none for a wait), where it aims, and what it
/// reaches from there. Made by the command phase or the automatic opponent, it is carried out step by step by
/// `execute`, which the phase calls again whenever the tasks that it pushed are done.
///
///     auto commander = pre_shared::make<commander_t>(unit, cell_before_move);
///     commander->commands.push_back(command);
///     commander->area = std::make_shared<command_t::area_t>(record);
///     commander->target = cell;
///     if (!commander->execute(phase, 0)) keep(commander);  // Its tasks run first.
///
/// Carrying it out: after a move, the territories under the unit have their say ("tread", "flower", "enter"); the
/// skill's cost is paid (and the carried item it came from spent); the effects run and the action is staged
/// ("action"); the stage's vitality events fire ("vitality"), and the fallen leave the battle with its defeat events
/// ("dying"); the targets that may counter-attack answer ("counter").
class commander_t {
 public:
  /// The first flag marks a skill command; a wait has both.
  static constexpr size_t skill_option = 0;
  static constexpr size_t wait_option = 1;

  commander_t(std::weak_ptr<commander_t> self, const std::shared_ptr<unit::unit_t>& unit, grid::grid_i cell);
  virtual ~commander_t();

  commander_t(const commander_t&) = delete;
  commander_t& operator=(const commander_t&) = delete;

  virtual std::shared_ptr<unit::unit_t> acting_unit() const { return unit.lock(); }
  /// The skill use, or null for a wait.
  virtual const command_t* command() const { return commands.empty() ? nullptr : &commands.front(); }
  /// True once the command is over; false while tasks that it pushed must run first.
  virtual bool execute(tasked_phase_t& phase, int32_t argument);
  /// True for the commanders of the automatic opponent.
  virtual bool is_automatic() const { return false; }

  bool is_wait() const { return commands.empty(); }
  std::shared_ptr<commander_t> shared_from_this() const { return self_.lock(); }

  std::weak_ptr<unit::unit_t> unit;
  grid::grid_i cell;  ///< Where the unit stood before it moved.
  std::vector<command_t> commands;
  uint8_t options[2] = {0, 0};
  std::shared_ptr<command_t::area_t> area;
  grid::grid_i target;
  int32_t item_id = 0;   ///< The carried item that the skill use spends; 0 for none.
  bool counter = false;  ///< An answer to an attack: it is not answered in turn, and it is not the unit's turn.
  command_t::result_t result;

 private:
  enum class stage_t { start, tread, flower, enter, act, falls, counters, done };

  /// Pushes the step's task and answers true, or answers false when the step has nothing to do.
  bool run_stage(tasked_phase_t& phase, int32_t argument);
  /// Counts the action and tells the territories that units may have moved. Pushes nothing.
  bool begin(system_t& system);
  bool after_move(tasked_phase_t& phase, int32_t argument, const territory_step_t& step);
  bool act(tasked_phase_t& phase, int32_t argument);
  bool settle_falls(tasked_phase_t& phase, int32_t argument);
  bool answer(tasked_phase_t& phase, int32_t argument);

  std::weak_ptr<commander_t> self_;
  stage_t stage_ = stage_t::start;
  std::shared_ptr<action_t> action_;
  std::vector<std::shared_ptr<commander_t>> counters_;
  size_t next_counter_ = 0;
  bool answers_listed_ = false;
};

/// The commander that carries out a command of the command interface.
std::shared_ptr<commander_t> make_commander(const command_t::pack_t& pack);

}  // namespace velmo::battle::phase

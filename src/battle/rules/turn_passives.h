#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gamedata/grid/cell.h"
#include "gamedata/stats/stat_block.h"

namespace velmo::battle::unit {
class logical_t;
class unit_t;
}  // namespace velmo::battle::unit

/// What the passive abilities of a unit do at the turns and around a command: the amounts and choices that the turn
/// tasks and the commands carry out.
namespace velmo::battle::activeinf {

/// An amount with the records that made it, for display.
struct turn_amount_t {
  double amount = 0;
  std::vector<int32_t> ids;
  int32_t mark = 0;  ///< The largest mark among them, for a turn damage.
};

/// Whether a noturnrepair record keeps the holder from repairing that stat at the turn.
bool turn_repair_blocked(const unit::logical_t& holder, stat_t stat);

/// The holder's own repair at its side's upkeep: records of mode 0, and those of mode 2 while it stands on water.
turn_amount_t self_turn_repair(const unit::logical_t& holder, stat_t stat, grid::grid_i holder_cell);

/// The repair that the healer's mode-1 records give a unit of its side within the 3 × 3 cells around it. The caller
/// counts only living, counted units.
turn_amount_t area_turn_repair(const unit::logical_t& healer, grid::grid_i healer_cell, const unit::logical_t& receiver,
                               grid::grid_i receiver_cell, stat_t stat);

/// The share that the holder's received repair passives add to turn repairs and the repair commands.
double received_repair_rate(const unit::logical_t& holder, stat_t stat);

/// The largest damage of the holder's turn damage records of that moment, with the largest mark among them.
turn_amount_t turn_damage(const unit::logical_t& holder, int32_t moment, stat_t stat, grid::grid_i holder_cell);

/// What an automatic repair may do now: per record the largest add and scale, summed, and the code that replaces the
/// stored one when it is not 0. The repair command gives `amount`: the add and the scale of the maximum, raised by the
/// holder's received repair passives.
struct auto_repair_t {
  double add = 0;
  double scale = 0;
  double amount = 0;
  int32_t code = 0;
  std::vector<int32_t> ids;
};
std::optional<auto_repair_t> auto_repair(const unit::logical_t& holder, stat_t stat);

/// The autoclean record that acts while the holder carries a harmful grouped condition: its id and value.
struct auto_clean_t {
  int32_t id = 0;
  int32_t value = 0;
};
std::optional<auto_clean_t> auto_clean(const unit::logical_t& holder);

/// Rolls the holder's stochastic records of the upkeep on its own bags and cures the conditions of those that win.
/// The cured ids.
std::vector<int32_t> roll_upkeep_cures(unit::unit_t& holder);

/// The conditions that the holder's turncondition records of that moment give it now.
std::vector<int32_t> turn_conditions(const unit::logical_t& holder, int32_t moment);

/// What the holder's turnadd records of that moment add to one of its quantities.
double turn_addition(const unit::logical_t& holder, int32_t moment, int32_t what);

/// A living holder of a counter record answers an attack.
bool may_counter(const unit::logical_t& holder);

/// How many rings a longrange record widens the holder's reach by; 0 without one.
int32_t reach_widening(const unit::logical_t& holder);

}  // namespace velmo::battle::activeinf

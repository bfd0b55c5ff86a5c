#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/grid/cell.h"
#include "gamedata/voice/voice_playback.h"

namespace velmo::battle::unit {
class unit_t;
class logical_t;
struct rules_move_t;
}  // namespace velmo::battle::unit

/// The rules of an action: what each effect of a skill does to the units that take part.
namespace velmo::battle::activeinf {

/// The unit that a participant stands in for, when it covers another.
struct cover_slot_t {
  int32_t id = 0;  ///< The covered unit's id; 0 when the participant covers nobody.
  std::weak_ptr<unit::unit_t> unit;
  grid::grid_i cell;
};

/// Where a participant stands for this action, and which way it faces.
struct placement_t {
  grid::grid_i cell;
  int32_t facing = -1;
};

/// A line that a participant would like to say after the action: its voice key and the kind of line.
using voice_request_t = sound::voice_candidate_t;

/// One participant of one action. The effects change only this: running HP and MP, flags and counters. The commander
/// writes the running values back to the unit afterwards.
class work_t {
 public:
  /// A participant that stands on `cell` when the cell lies inside the grid: it then keeps only the snapshot, and
  /// every step that needs the live unit passes it over. `hit` marks it hit and affected from the start; `dead`,
  /// together with `hit`, marks it dead.
  work_t(std::weak_ptr<work_t> self, const std::shared_ptr<unit::unit_t>& unit, bool hit, bool dead, grid::grid_i cell);

  /// The live unit, or null.
  std::shared_ptr<unit::unit_t> live_unit() const { return unit.lock(); }
  std::shared_ptr<work_t> shared() const { return self.lock(); }

  /// The participant's cell: the one it covers at when it covers another.
  grid::grid_i target_cell() const;
  /// Covers another unit.
  bool covers() const { return cover_slot.id != 0; }
  /// The participant's side, from its snapshot.
  int32_t side() const;
  /// Its rules side as an index of the values that records give for each side; the player's without a snapshot.
  size_t group_index() const;
  /// Its voice key: the unit's id, or 0 when it has no voice.
  uint16_t voice_key() const;

  std::weak_ptr<work_t> self;
  std::weak_ptr<unit::unit_t> unit;
  std::shared_ptr<unit::logical_t> logical;
  cover_slot_t cover_slot;
  placement_t placement;
  int32_t repeats = 0;  ///< How many more times random targeting drew the participant.
  int32_t facing = -1;  ///< One that an effect chose; -1 leaves the facing alone.
  float start_hp = 0;
  float start_mp = 0;
  float hp = 0;
  float mp = 0;
  float hp_delta = 0;
  float mp_delta = 0;
  int32_t level = 0;
  int32_t experience = 0;
  int32_t action_element = 0;
  int32_t participations = 0;  ///< How many effects of this action reached the participant.
  bool hit = false;            ///< The first effect that reached it hit it.
  bool affected = false;       ///< Some effect hit it.
  /// 0 until an effect sets -1 (a protector, one healed by a reversal); then 1 once the participant dies.
  int32_t death_mark = 0;
  std::vector<voice_request_t> voice_requests;
  int32_t polarity = 0;  ///< 1 good, 2 bad, 0 neutral: what the first effect that judged it meant for it.
  int32_t first_stat = 0;
  bool critical = false;
  bool status_landed = false;
  bool dead = false;
  bool anger_raised = false;
  bool passive_evaded = false;
  bool blocked = false;
  bool killed_outright = false;
  bool moved = false;
};

using work_ptr = std::shared_ptr<work_t>;
using work_list_t = std::vector<work_ptr>;

/// The alive flag of the unit's snapshot.
bool unit_alive(unit::unit_t& unit);
/// The movement of the unit's snapshot.
unit::rules_move_t movement_record(unit::unit_t& unit);

/// A participant for the unit, at no particular cell.
work_ptr make_work(const std::shared_ptr<unit::unit_t>& unit);
/// A participant as the commander makes one: see `work_t`.
work_ptr make_work(const std::shared_ptr<unit::unit_t>& unit, bool hit, bool dead, grid::grid_i cell);

}  // namespace velmo::battle::activeinf

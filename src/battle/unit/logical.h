#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/unit/passive_list.h"
#include "battle/unit/skill.h"
#include "battle/unit/unit.h"
#include "gamedata/stats/stat_block.h"
#include "vlib/text/basic_string.h"

namespace velmo::battle::unit {

/// A unit's movement in cells for the rules: `jump` at `move_power_t::flying_jump` is unlimited.
struct rules_move_t {
  int32_t ground = 0;
  int32_t water = 0;
  int32_t jump = 0;
  bool pass_through = false;  ///< It may pass through every unit.
};

/// What a unit may do this turn.
struct abilities_t {
  bool active = false;  ///< Alive and not yet done with its turn.
  bool can_move = false;
  bool can_use_flagged = false;
  bool can_use_other = false;
  bool move_allowed = false;
  bool flagged_allowed = false;
  bool other_allowed = false;
};

/// The rules' picture of a unit at one moment: stats, clamped vitals, abilities, movement and passives. It follows no
/// later change: whoever changes what it reads drops the unit's snapshot, and the next `unit_t::logical` builds anew.
/// The automatic opponent plans on copies.
class logical_t : public has_vital_t {
 public:
  logical_t(std::weak_ptr<logical_t> self, unit_t& unit) : logical_t(std::move(self), unit, unit.passives.snapshot()) {}
  /// The picture of the unit with these passive records, sorted by kind, in place of its own.
  logical_t(std::weak_ptr<logical_t> self, unit_t& unit, std::shared_ptr<const passive_view_t> passives);
  logical_t(const logical_t&) = default;

  vital_t vital() const override { return vitals; }
  vital_t limit() const override { return {stats.hp, stats.mp}; }

  /// The unit's skills at its base level with those its passives add; empty once the unit is gone.
  std::vector<skill_t> command_list() const;
  /// Whether the unit may use this kind of skill now, whatever it costs.
  bool may_use(const skill_record_t& record) const;
  /// The anger gauge as the snapshot saw it, over 100.
  double anger() const;
  /// Whether the unit may say a line of the kind now.
  bool can_voice(int32_t kind);

  /// The records of one kind, as a range of the sorted view.
  std::vector<const passiveinf::passiveinf_t*> of_kind(passiveinf::kind_t kind) const;
  /// The ids of the abilities among the passives, each once, in ascending order.
  std::vector<int32_t> ability_ids() const;

  std::weak_ptr<unit_t> unit;
  const bt_race_t* race_record = nullptr;
  const bt_unit_t* appearance = nullptr;
  system_t* system = nullptr;
  units_t* units = nullptr;
  gameid::UNIT_ID battle_id = 0;
  int32_t unit_id = 0;
  uint32_t flags = 0;
  int32_t side = 0;
  int32_t rules_side = 0;  ///< 3 for a special unit.
  std::shared_ptr<const passive_view_t> passives;
  int32_t element = 0;
  basic_string_t name;
  int32_t base_level = 0;
  int32_t level = 0;
  int32_t shown_level = 0;
  int32_t exp = 0;
  stat_block_t base_stats;
  stat_block_t stat_additions;
  stat_block_t stat_rates;
  stat_block_t stats;  ///< The first two are the vital maxima.
  vital_t vitals;      ///< Clamped to the maxima: what `vital` answers, as the first two `stats` are its `limit`.
  int32_t out = 0;
  int32_t fall_action_count = 0;
  bool alive = false;
  bool left = true;
  abilities_t abilities;
  move_power_t base_move;
  rules_move_t move;
  std::weak_ptr<void> status_view;
  double anger_gauge = 0;
  int32_t voice_permission = 0;  ///< 0 not yet asked, 1 may speak, -1 may not.
  double voice_check_time = 0;   ///< When the permission must be asked again.

 private:
  void take_stats(const unit_t& unit);
  void take_vitals(const unit_t& unit);
  void take_abilities(unit_t& unit);
  void take_base_move(unit_t& unit);
  void take_move();
};

}  // namespace velmo::battle::unit

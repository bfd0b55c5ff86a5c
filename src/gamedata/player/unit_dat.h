#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "gamedata/passive/passiveinf.h"
#include "gamedata/player/carriable.h"
#include "gamedata/player/skill_list.h"
#include "gamedata/stats/stat_block.h"
#include "gamedata/tables/races.h"

namespace velmo {

/// All that a save holds of a unit.
struct saved_unit_t {
  bool present = false;
  int32_t base_level = 1;
  int32_t fix_level = 0;
  int32_t exp = 0;
  std::vector<int32_t> items;
};

/// A unit between battles: its level, experience and items, and the status that follows from them at once.
/// Units come from `user_dat_t`.
class unit_dat_t final : public carriable_t, public has_vital_t {
 public:
  enum class keeping_t { kept, temporary };

  /// A level below 1 means the race's initial one.
  unit_dat_t(std::shared_ptr<user_dat_t> owner, const bt_race_t& race_record, keeping_t keeping, int32_t level);
  unit_dat_t(std::shared_ptr<user_dat_t> owner, const bt_race_t& race_record, const saved_unit_t& saved);

  saved_unit_t saved() const { return {present_, base_level_, fix_level_, exp_, items()}; }

  /// 0 unless this is a main unit that its owner keeps.
  int32_t id() const { return id_; }
  int32_t race() const { return race_record_.race_id; }
  const bt_race_t& race_record() const { return race_record_; }
  bool is_main() const { return race_record_.is_main(); }

  bool is_present() const { return present_; }
  void set_present(bool present) { present_ = present; }

  /// The level in effect: the base level, held down by the fix level unless that is 0.
  int32_t level() const { return fix_level_ != 0 && fix_level_ < base_level_ ? fix_level_ : base_level_; }
  int32_t base_level() const { return base_level_; }
  int32_t fix_level() const { return fix_level_; }
  int32_t exp() const { return exp_; }

  // The experience at which the next base level is reached, and how much of it is lacking. Both are 0 at the cap.
  int32_t next_level_exp() const;
  int32_t remaining_exp() const;

  // These answer whether the level in effect has changed. All but the first leave a unit alone unless it is a main one.

  /// Brings the experience within that level. The level cap does not apply.
  bool set_level(int32_t level);
  bool add_level(int32_t delta);
  bool set_fix_level_value(int32_t level);

  /// The level follows, up to the cap.
  bool set_exp(int32_t exp);
  bool add_exp(int32_t delta);

  // The race's values at the level in effect, what the carried items add, and the result.
  const stat_block_t& base_status() const { return status_.base; }
  const stat_block_t& equip_status() const { return status_.equip; }
  const stat_block_t& status() const { return status_.total; }
  const move_power_t& base_move() const { return race_record_.base_move; }
  const move_power_t& equip_move() const { return equip_move_; }
  const move_power_t& move_power() const { return move_power_; }

  // Between battles a unit is unhurt.
  vital_t vital() const override { return status().vital(); }
  vital_t limit() const override { return status().vital(); }

  int32_t capacity() const override;

  /// What the carried items grant of one kind.
  passiveinf::passive_list_t kind_list(passiveinf::kind_t kind) const;

  /// At the base level, with those that items grant; only those that they reserve, when any item reserves skills.
  skill_list_t skills() const { return skills_at(race_record_.level_key); }

  /// The same from the "btUnit" record that another level selects.
  skill_list_t skills_at(int32_t level_key) const;

  /// The first of its skills with `skill_flag::basic`, or null.
  const skill_record_t* basic_skill() const;

  /// The ids of its inborn abilities.
  std::vector<int32_t> specials() const;

  void register_methods(lua_State* state, int methods, int metatable, int top) override;

 private:
  template <class Change>
  bool change_level(Change change);
  void gain_exp(int32_t exp);
  void lose_exp(int32_t exp);

  void on_change() override;

  const int32_t id_;
  const bt_race_t& race_record_;  ///< The owner keeps the table loaded.
  bool present_;
  int32_t base_level_ = 1;
  int32_t fix_level_ = 0;
  int32_t exp_ = 0;

  status_set_t status_;
  move_power_t equip_move_;
  move_power_t move_power_;
  std::map<passiveinf::kind_t, passiveinf::passive_list_t> passives_;
};

using unit_dat_ptr = std::shared_ptr<unit_dat_t>;

}  // namespace velmo

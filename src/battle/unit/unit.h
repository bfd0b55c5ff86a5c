#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/unit/effect_unit.h"
#include "battle/unit/item_list.h"
#include "battle/unit/passive_list.h"
#include "gamedata/grid/cell.h"
#include "gamedata/player/unit_dat.h"
#include "gamedata/tables/races.h"
#include "gamedata/tables/units.h"
#include "gamedata/voice/voice_playback.h"
#include "platform/math/vector.h"
#include "vlib/node/advancer.h"
#include "vlib/node/drawer.h"
#include "vlib/object/pre_shared.h"
#include "vlib/object/suicidable.h"
#include "vlib/object/virtual.h"
#include "vlib/random/shuffle_bag.h"
#include "vlib/text/basic_string.h"
#include "world/renderer/projection.h"

namespace velmo::battle {
class system_t;
namespace phase {
struct unit_result_t;
}
namespace motion {
class container_t;
}
}  // namespace velmo::battle

namespace velmo::puppet {
class puppet3d_t;
}

namespace velmo::gameid {

/// A battle id: 0x10000000 with the unit's number, or with a counter for a second unit of a kind.
using UNIT_ID = uint32_t;

}  // namespace velmo::gameid

namespace velmo::battle::unit {

class deraiable_attendant_t;
class logical_t;
class puppet_t;
class units_t;

namespace flag {
inline constexpr uint32_t leader = 0x1;
inline constexpr uint32_t special = 0x2;  ///< Rules side 3, scaled by the difficulty, with an attendant.
inline constexpr uint32_t appear_effect = 0x4;
inline constexpr uint32_t silent_appear_effect = 0x8;
inline constexpr uint32_t marker_untouchable = 0x10;  ///< Also a marker bit of the stage.
inline constexpr uint32_t marker_2 = 0x20;
inline constexpr uint32_t marker_3 = 0x40;
inline constexpr uint32_t marker_no_third_ability = 0x80;
inline constexpr uint32_t variant_only = 0x100;
inline constexpr uint32_t difficulty_third_group = 0x800;
inline constexpr uint32_t difficulty_second_group = 0x1000;
inline constexpr uint32_t main_party = 0x8000;
inline constexpr uint32_t anonymous = 0x10000;  ///< A generated battle id; never speaks; not scored.
inline constexpr uint32_t healed_by_reversal = 0x20000;
inline constexpr uint32_t immobile_object = 0x40000;  ///< Counted by nothing; has a quiet cockpit.
}  // namespace flag

/// An anger scale, in percent, that leaves a unit's anger gain as its kind gives it: every unit starts with it, and
/// units that the stage places without one, that a summon or a call brings and that arrive as reinforcements have it.
inline constexpr float unscaled_anger = 100;

namespace side {
inline constexpr int32_t player = 1;
inline constexpr int32_t enemy = 2;
inline constexpr int32_t special = 3;  ///< The rules side of special units.

/// A rules side as an index of the values that records give for each side, the player's first; any other number
/// counts as the nearest of the three.
constexpr size_t index_of(int32_t rules_side) {
  return static_cast<size_t>(std::clamp(rules_side, player, special) - player);
}
}  // namespace side

/// How a unit left the battle. Any non-zero value means it has.
namespace out_state {
inline constexpr int32_t in_battle = 0;
inline constexpr int32_t fallen = 1;           ///< Credited to the last hit.
inline constexpr int32_t fallen_credited = 2;  ///< Credited to the credited hit.
inline constexpr int32_t gone = 3;
inline constexpr int32_t withdrawn = 5;  ///< Sent back: an anonymous unit pays its miasma reward.
}  // namespace out_state

/// Who last hit a unit.
struct source_record_t {
  gameid::UNIT_ID battle_id = 0;
  int32_t unit_id = 0;
  uint32_t flags = 0;
  int32_t side = 0;
  std::weak_ptr<unit_dat_t> data;
  std::weak_ptr<class unit_t> unit;
};

/// The battle and the unit container a unit is made in.
struct creation_context_t {
  system_t* system;
  units_t* units;
};

/// What a unit holds while it has done its turn.
struct stay_t {
  std::shared_ptr<void> motion;
  std::shared_ptr<float> brightness;
};

/// A chance of an inability record, drawn once a turn.
struct chance_bag_t {
  bool current = false;
  shuffle_bag_t bag;
};

/// One fighter on the battle map: its data, vitals, anger, cell and facing, its passives and items, its body and its
/// cockpit. The rules read it through its snapshot, `logical()`, which every writer of a value they read drops.
/// Made by the placement through `pre_shared::make`; the battle's containers hold it, others hold it weakly.
class unit_t : public virtual_t,
               public pre_shared::has_shared_from_this<unit_t>,
               public effect::SUnit,
               public suicidable_t,
               public drawer::pre::node_t {
 public:
  class cockpit_t;
  class fluffy_t;
  struct kill_onself {
    class dying_t;
  };

  unit_t(std::weak_ptr<unit_t> self, const creation_context_t& context, int32_t side, unit_dat_ptr data,
         const bt_unit_t* appearance, grid::grid_i start, int32_t direction, uint32_t flags,
         std::vector<int32_t> items);
  ~unit_t() override;

  // The automatic opponent's; a player unit has none.
  virtual int32_t ai_mode() const { return 0; }
  virtual void set_ai_mode(int32_t) {}
  virtual void set_ai_mode_at(int32_t, grid::grid_i) {}
  virtual void ai_mode_text(basic_string_t& text) const { text = {}; }
  virtual void reset_ai_mode() {}

  // What visual effects ask.
  bool is_special_unit() const override { return flags & flag::special; }
  bool effect_query_3() const override { return true; }
  bool effect_query_4() const override { return false; }
  bool effect_query_5() const override { return false; }
  int32_t effect_query_6() const override { return 0; }
  math::Vector3 effect_query_7() const override { return {}; }
  const math::Vector3& effect_origin() const override;

  /// Places the cockpit over the model when the view or the model has moved.
  void pre_draw(const graphic::view_t& view) override;

  /// The cached rules snapshot, built when there is none.
  std::shared_ptr<logical_t> logical();
  /// Drops the snapshot; with `refresh_cockpit`, builds a new one and shows its passives on a visible cockpit.
  void invalidate_logical(bool refresh_cockpit = false);

  /// The cell for the rules: the home cell, or the stage's fixed cell for an immobile unit while its position is held.
  grid::grid_i get_cell() const;
  /// Empty for a unit that is not immobile.
  [[nodiscard]] std::shared_ptr<void> hold_position();
  /// Takes the cell and facing from the model.
  void sync_cell();

  /// Shows the cockpit while the unit is in the battle; hides it otherwise.
  void set_cockpit_visible(bool show);
  /// Brings a hidden cockpit's contents up to date.
  void refresh_cockpit();
  /// While it lives, the hover settles at rest. Empty when the unit does not hover.
  [[nodiscard]] std::shared_ptr<void> hold_hover();
  [[nodiscard]] std::shared_ptr<float> hold_brightness(float brightness);
  [[nodiscard]] std::shared_ptr<double> hold_fade(double alpha);
  /// Puts the named pose in force while the handle lives, or "DAMAGE" once the unit has fallen.
  [[nodiscard]] std::shared_ptr<void> play_motion(const basic_string_t& name);

  /// Marks the turn as done: the unit shows "STAY", dimmed. The phases hold the handle as its acted marker.
  [[nodiscard]] std::shared_ptr<void> start_stay();
  void end_stay();
  /// Takes a defeated unit out of the battle after its last motion.
  void kill_onself(const phase::unit_result_t& result, double seconds);
  void set_last_hit(const std::shared_ptr<unit_t>& source, bool credit);
  void clear_last_hit();
  /// Only while the unit is in the battle; records the action count.
  void set_out_state(int32_t state);
  bool has_left();
  void set_stage_name(basic_string_t stage_name) { name = std::move(stage_name); }
  /// The end-of-battle bookkeeping, once.
  void finish_battle(const phase::unit_result_t* tally);
  /// Whether the unit could stand on the cell.
  bool is_passable(grid::grid_i cell, bool ignore_units) const;

  // Anger and voices.
  bool gain_anger(float amount, int32_t raw);
  void set_anger(float value);
  void update_anger_condition(gameid::UNIT_ID source, const logical_t& snapshot);
  sound::buffer_ptr play_voice(int32_t kind);
  void request_voice(std::vector<sound::voice_candidate_t>& requests, int32_t kind);

  /// A new draw for every chance bag; the move-or-act choice is open again.
  void reroll_chances();
  /// The persistent visual of a condition: a wait token and the visual that was removed.
  std::pair<std::shared_ptr<void>, std::shared_ptr<void>> attach_condition_effect(int32_t condition_id);

  /// Lends a percentage number to the cockpit.
  std::shared_ptr<void> show_affinity(float fraction);
  /// A speech message over the unit, unless its cockpit is quiet.
  void push_message(uint32_t colour, const basic_string_t& speaker, const basic_string_t& text);

  /// The unit's motion queue.
  motion::container_t* motions() const;
  /// The miasma the unit is worth: from its race at its level.
  int32_t miasma_reward() const;
  /// The ids of the conditions among the snapshot's passives, as the cockpit shows them.
  std::vector<int32_t> condition_ids();

  system_t* const system;
  units_t* const units;
  const unit_dat_ptr data;
  const bt_race_t* const race_record;
  const gameid::UNIT_ID battle_id;
  /// Tells units apart over time: one made after another has gone may take its address, never its serial.
  const uint64_t serial;
  const int32_t unit_id;
  const int32_t race_value_a;
  const int32_t race_value_b;
  const bt_unit_t* const appearance;
  uint32_t flags;
  const int32_t side;
  float scale;
  float body_width;
  float body_height;
  passive_list_t passives;
  item_list_t items;
  grid::grid_i command_target;
  std::shared_ptr<void> brain;
  float hover_height;
  std::shared_ptr<puppet_t> puppet_holder;
  puppet_t* puppet;
  uint32_t model_value = 0;
  float hp = std::numeric_limits<float>::max();
  float mp = std::numeric_limits<float>::max();
  int32_t out = out_state::in_battle;
  int32_t fall_action_count = 0;
  float anger = 0;
  float anger_scale = unscaled_anger;
  grid::grid_i home;
  std::weak_ptr<stay_t> stay;
  std::shared_ptr<logical_t> snapshot;
  source_record_t last_hit;
  source_record_t credited_hit;
  bool bookkeeping_pending = false;
  int32_t move_or_act = 0;  ///< 0 undecided, 1 may act but not move, -1 may move but not act.
  int32_t level_bonus = 0;
  basic_string_t name;
  std::weak_ptr<void> position_token;
  std::map<int32_t, chance_bag_t> chance_bags;
  shuffle_bag_t move_or_act_bag{0.5};
  grid::grid_i cell;
  int32_t facing;
  uint32_t view_stamp = 0;  ///< Of the last placement; 0 places the cockpit anew.
  renderer::anchor_t projection;
  math::Vector3 last_world{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::quiet_NaN()};
  float radius = 0;
  float projection_offsets[2] = {0.0f, 0.06f};
  std::shared_ptr<cockpit_t> cockpit;
  std::shared_ptr<fluffy_t> hover;
  std::shared_ptr<void> attendant;
  std::map<int32_t, std::shared_ptr<deraiable_attendant_t>> condition_visuals;

 private:
  gameid::UNIT_ID take_battle_id(int32_t unit_id) const;
};

/// The player's unit.
class pc_unit_t : public unit_t {
 public:
  pc_unit_t(std::weak_ptr<unit_t> self, const creation_context_t& context, unit_dat_ptr data,
            const bt_unit_t* appearance, grid::grid_i start, int32_t direction, uint32_t flags,
            std::vector<int32_t> items)
      : unit_t(std::move(self), context, side::player, std::move(data), appearance, start, direction, flags,
               std::move(items)) {}
};

/// The hover bob of a flying unit: its model rises and falls, and settles at rest while a hold token lives.
class unit_t::fluffy_t : public advancer::node_t {
 public:
  fluffy_t(std::weak_ptr<puppet::puppet3d_t> model, float amplitude);

  void advance(const core::step_input_t& step) override;
  [[nodiscard]] std::shared_ptr<void> hold();
  float offset() const { return offset_; }

 private:
  std::weak_ptr<puppet::puppet3d_t> target_;
  std::weak_ptr<void> hold_;
  float amplitude_;
  double accumulator_ = 0;
  double phase_ = 0;
  float offset_ = 0;
};

/// Removes a defeated unit from its containers once its last motion has ended.
class unit_t::kill_onself::dying_t : public advancer::node_t, public suicidable_t {
 public:
  dying_t(std::weak_ptr<dying_t> self, const std::shared_ptr<unit_t>& unit, const phase::unit_result_t& result,
          double seconds);

  void advance(const core::step_input_t& step) override;

 private:
  std::weak_ptr<unit_t> unit_;
  std::weak_ptr<void> motion_;
};

/// Every cell of the rectangle, both corners included, row by row.
std::vector<grid::grid_i> rect_cells(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

}  // namespace velmo::battle::unit

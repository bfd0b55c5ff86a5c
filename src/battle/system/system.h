#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/grid/grid_selector.h"
#include "battle/grid/input_append.h"
#include "battle/system/initialize.h"
#include "battle/system/settlement.h"
#include "field/container/container.h"
#include "gamedata/grid/cell.h"
#include "gamedata/player/user_dat.h"
#include "gamedata/tables/experience.h"
#include "gamedata/tables/owners.h"
#include "gamedata/tables/races.h"
#include "gamedata/tables/units.h"
#include "platform/math/bounds.h"
#include "platform/math/vector.h"
#include "vlib/packed/value.h"
#include "vlib/text/basic_string.h"
#include "world/core/core.h"
#include "world/input/container.h"

namespace velmo::field {
class eye_changer_t;
}

namespace velmo::grid {
class tmp_cursor_store_t;
class grid_changer_t;
}  // namespace velmo::grid

namespace velmo::battle {

namespace unit {
struct source_record_t;
class unit_t;
class units_t;
}  // namespace unit

namespace territory {
class territories_t;
struct marking_roll_t;
}  // namespace territory

namespace phase {
class phase_t;
}

class comment_viewer_t;
class fader_t;
class miasma_drawer_t;
class stage_cmd_buffer_t;
struct event_lists_t;
struct screen_effects_t;
struct summon_pool_t;
struct reinforcement_pools_t;

/// The core's input container, which also collects the grid's input for its cursors.
class inputters_t : public inputter::container_t, public grid::input_append_t {
 public:
  inputters_t() : input_append_t(static_cast<inputter::container_t&>(*this)) {}
};

/// Holds what must outlive the core: the inputters, and the grid, which it clears when the battle is gone.
class unloader_t {
 public:
  ~unloader_t();

  inputters_t inputters;
};

/// The battle: a scene core that owns the field, the units, the territories, the events and the phase that runs. Every
/// unit, territory, phase, task and command keeps a plain pointer to it and must not outlive it. Made by the battle
/// port from an initialiser; its process "Battle" owns it. Main thread only.
///
///     const auto battle = pre_shared::make<system_t>(battle_initialize_t{.stage = 3});  // Runs the stage script.
///     StartProcess<core::process_t>(battle);
///     battle->start();  // The first phase opens; `btl_run_`.
class system_t : private static_user_t<battle_static_tag>, private unloader_t, public core::core_t {
 public:
  // The stage's own types, each defined with the stage command that uses it.
  struct unit_filter_t;
  struct command_context_t;
  struct stage_event_t;
  struct stage_action_t;
  struct unit_event_list_t;
  class variables_t;
  // The screen helpers.
  class grid_lines_t;
  class grid_line_t;
  class point_grid_line_t;
  class state_grid_line_t;
  class dark_t;
  class quakes_t;

  /// A unit that the stage may call into the battle: in variant battles from the party, else from the stage's list.
  struct roster_entry_t {
    int32_t unit_id = 0;
    int32_t level = 0;
    int32_t record_level = -1;
  };
  /// A table record with the level to make it at: a unit of the roster pool, or a summon candidate.
  struct record_choice_t {
    const bt_unit_t* record = nullptr;
    int32_t level = 0;
  };
  struct callable_t {
    roster_entry_t entry;
    /// Clear for one of many, and for a party unit that is not yet on the field; set for one that is, and for a unit
    /// without a race record, neither of which can be called.
    bool available = false;
  };
  /// A unit that the stage names for the enemy's reinforcements or for the summon pool, drawn by its weight.
  struct candidate_t {
    int32_t unit_id = 0;
    int32_t level = 0;
    int32_t record_level = 0;
    double weight = 0;
  };
  /// Who defeated a fallen unit, and when.
  struct unit_score_t {
    int32_t attacker_id = 0;
    int32_t action_count = 0;
  };
  /// A unit as events and stage commands name it; all zero is no unit.
  struct unit_ref_t {
    uint32_t battle_id = 0;
    int32_t unit_id = 0;
    int32_t side = 0;
    basic_string_t name;
  };
  /// Cells of one panel overlay, with its display.
  struct panel_set_t {
    std::vector<grid::grid_i> cells;
    std::shared_ptr<void> display;
  };
  /// Names one unit for the command status detail; the game-data queries offer only that unit while it lives.
  struct detail_unit_holder_t {
    std::weak_ptr<unit::unit_t> unit;
  };
  /// A position in cell units with a height, for a motion of an immobile unit.
  struct fixed_position_t {
    float x = std::numeric_limits<float>::quiet_NaN();
    float y = std::numeric_limits<float>::quiet_NaN();
    float height = std::numeric_limits<float>::quiet_NaN();
  };

  static constexpr int32_t no_stage = std::numeric_limits<int32_t>::min();
  static constexpr float default_miasma_max = 99999.0f;

  /// Runs the stage script, or sets up the map test. Throws "unknown initialize." for any other initialiser, and the
  /// stage's own load errors.
  system_t(std::weak_ptr<system_t> self, const core::initialize_t& initializer);
  ~system_t() override;

  // --- Status and result ---

  /// The status, judging the battle first while it is undecided: -3 goes on, 1 won, -1 lost.
  int32_t result() const override;
  /// The enemy side is beaten: in leader mode no leader lives, else no enemy does.
  bool enemy_defeated() const;
  /// Records a decision: the first one counts, unless `overriding`. Writes the last battle result too.
  void decide(int32_t status, int32_t turn_count, bool overriding = false);
  /// Turns by the side that acts: 0 for side 0, b - b/2 for side 1, b/2 otherwise.
  int32_t turn_count_for_side(int32_t side) const;

  // --- Money and miasma ---

  int32_t get_money() const;
  /// Clamps to 0..999999; returns the stored money.
  int32_t set_money(int32_t value);
  /// Returns the change that was applied.
  int32_t add_money(int32_t delta);
  /// The value within 0..maximum, and the maximum.
  std::pair<float, float> get_miasma() const;
  void set_miasma(float value);
  void add_miasma(float delta);
  /// The player's turn gain from the hotspots held; unclamped. At the start of every upkeep.
  void gain_turn_miasma(int32_t side);
  /// Makes the display at the first upkeep, refreshes it later.
  void show_money_display();
  /// While it lives, the money display is hidden.
  [[nodiscard]] std::shared_ptr<void> hold_hud_hidden();
  /// Sets the stage's miasma and maximum without touching the display.
  void set_miasma_range(float value, float maximum);

  // --- Services ---

  const std::shared_ptr<user_dat_t>& user_data();
  /// The core's input container, with the grid's input collector.
  inputters_t& battle_inputters() { return unloader_t::inputters; }
  /// Joins the cockpit-hide tokens of the units and the territories; with `keep` the battle holds it too, until its
  /// next step.
  std::shared_ptr<void> hide_cockpits(bool keep);
  /// Remembers a given store, or makes one whose first cell is the start cell.
  std::shared_ptr<grid::tmp_cursor_store_t> cursor_store(const std::shared_ptr<grid::tmp_cursor_store_t>& store = {});
  /// The remembered store's cursor, or the unset cell.
  grid::grid_i cursor_cell() const;
  /// The one grid changer over the store that `cursor_store` gives for the source, following the camera.
  std::shared_ptr<grid::grid_changer_t> make_grid_changer(const std::shared_ptr<grid::tmp_cursor_store_t>& source,
                                                          grid::input_append_t::filter_t filter = {});
  /// A new selector of cells over the store that `cursor_store` gives for the source.
  std::shared_ptr<grid::grid_selector_t> make_grid_selector(const std::shared_ptr<grid::tmp_cursor_store_t>& source,
                                                            grid::grid_selector_t::accept_t accept,
                                                            grid::grid_selector_t::select_t select,
                                                            grid::grid_selector_t::cancel_t cancel);
  std::shared_ptr<field::eye_changer_t> eye_changer();
  /// The black full-screen picture, which lasts while it is held.
  [[nodiscard]] std::shared_ptr<void> hold_screen_cover();
  /// A summon candidate that fits the cell: none stands there, and its terrain suits the candidate.
  std::optional<record_choice_t> choose_summon(grid::grid_i cell);
  /// The callable roster, each entry with its `available` flag.
  void callable_roster(std::vector<callable_t>& list) const;
  /// Names the unit for the detail view; the holder lasts while the caller keeps it.
  [[nodiscard]] std::shared_ptr<detail_unit_holder_t> set_detail_unit(const std::shared_ptr<unit::unit_t>& unit);
  std::shared_ptr<detail_unit_holder_t> detail_unit_holder() const;

  // --- Camera and voices ---

  /// Moves the camera to look at the position over the time; false for a position with a NaN part.
  bool look_at(float seconds, math::Vector3 target);
  /// One unit of the side says a line of the kind, answered by the other side.
  void speak_exchange(int32_t side, const std::shared_ptr<unit::unit_t>& speaker,
                      const std::shared_ptr<unit::unit_t>& excluded);
  /// Where a unit stands; records the focus height.
  math::Vector3 unit_position(uint32_t battle_id);
  /// The centre of the units that the selector names; records the focus height.
  math::Vector3 group_position(int32_t selector);
  /// A cell's centre, or the unit's position on it; records the focus height.
  math::Vector3 cell_position(grid::grid_i cell);

  // --- Stage script and events ---

  /// Reads "btS%05d.dat", runs its commands and sets the settlement pending.
  void setup_stage(const battle_initialize_t& initializer);
  void setup_map_test(const maptest_initialize_t& initializer);
  /// Runs one decoded stage command; true for the command that ends its event for good. The commands after it in
  /// the list still run.
  bool run_stage_command(const deserialize_acp::value_t& command, command_context_t& context);
  bool run_event_commands(const stage_action_t& action, command_context_t& context);
  void define_event(const deserialize_acp::value_t& command, command_context_t& context);
  /// Runs the events called by that name.
  bool call_event(const basic_string_t& name);
  bool fire_turn_events(int32_t side, int32_t turn);
  bool fire_unit_events(const std::vector<std::weak_ptr<unit::unit_t>>& units, unit_event_list_t& list);
  bool fire_defeat_events(const std::vector<std::weak_ptr<unit::unit_t>>& fallen,
                          const std::shared_ptr<unit::unit_t>& defeater);
  std::shared_ptr<unit::unit_t> create_unit(grid::grid_i cell, int32_t direction, int32_t group, int32_t unit_id,
                                            int32_t record_level, int32_t level, float anger_scale, uint32_t flags,
                                            bool at_setup);
  /// Whether a unit of the race may stand on the cell: by its terrain, and with no counted unit there.
  bool can_stand(grid::grid_i cell, const bt_race_t* race) const;
  /// The free cell nearest to the cell, or the unset cell.
  grid::grid_i nearest_free_cell(grid::grid_i cell, const bt_race_t* race) const;
  /// Sends the unit off the battle. `wait` grows to the time its effects take; the effects of the bits 0x2 and 0x4 of
  /// `silent` are installed silently, once each, and their bits cleared.
  void withdraw_unit(unit::unit_t& unit, uint32_t flags, double& wait, uint32_t& silent);
  void withdraw_enemies();
  void set_map_level(int32_t level);

  // --- Settlement ---

  /// Experience, money and items into the player's data, once.
  void settle();
  /// Experience for the attacker and money for the pool, for a unit of side 2 that the attacker defeated.
  void credit_kill(unit::unit_t& fallen, const unit::source_record_t& attacker);
  /// Who defeated the fallen unit, and how late: the latest credited defeat counts.
  void record_fall(int32_t attacker_id, int32_t fallen_id, int32_t action_count, bool credited);
  /// At each upkeep: the party units' experience factors grow with the player's turns.
  void grow_exp_factors(int32_t side);

  // --- Screen helpers ---

  /// Makes or drops the grid overlay after the settings, the requests or the battle's place on the stack changed.
  void update_grid_lines();
  /// Grid lines while the handle lives: all of them when the setting equals the state (0 counts as 1).
  [[nodiscard]] std::shared_ptr<grid_line_t> add_state_grid_line(int32_t state);
  /// Lines around the cells while the handle lives, when the setting asks for lines on request.
  [[nodiscard]] std::shared_ptr<grid_line_t> add_point_grid_line(std::vector<grid::grid_i> cells);
  /// Shakes the camera; nothing unless both are above 0.
  void quake(float strength, double duration);
  /// Darkens the screen and the units outside the newest group towards the target over the duration. Releasing the
  /// fader through its `release` lets it reach its target and end.
  [[nodiscard]] std::shared_ptr<fader_t> dark(double target, double duration);
  /// The darkening panel follows the largest value of its faders.
  void add_dark_fader(const std::shared_ptr<fader_t>& fader);

  // --- Members, as the Parts order them ---

  const int32_t kind;
  const int32_t stage = no_stage;
  const bool variant = false;
  field::container_t field;
  grid::grid_i start_cell;
  int32_t action_count = 0;
  settlement_t settlement;
  std::shared_ptr<unit::units_t> units_holder;
  std::shared_ptr<territory::territories_t> territories_holder;
  std::shared_ptr<comment_viewer_t> comment_viewer_holder;
  /// Kept alive until the core's first step after start.
  std::vector<std::shared_ptr<void>> held_tokens;
  std::vector<std::shared_ptr<void>> fixtures;
  bool settlement_pending = false;
  std::vector<roster_entry_t> roster;
  std::vector<std::pair<record_choice_t, int32_t>> roster_pool;  ///< With its weight.
  std::vector<candidate_t> reinforcements;
  std::shared_ptr<reinforcement_pools_t> reinforcement_pools;
  std::shared_ptr<summon_pool_t> summon_pool;
  std::set<int32_t> placed_party;
  /// The skills of a special reach that have been warned of, once each in a battle.
  std::set<int32_t> special_reach_warned;
  std::map<int32_t, unit_score_t> unit_scores;
  bool leader_mode = false;
  int32_t map_level = 1;
  const bt_exp_t* map_level_record = nullptr;
  float miasma = 0.0f;
  float miasma_max = default_miasma_max;
  std::weak_ptr<void> hud_hide_token;
  std::weak_ptr<miasma_drawer_t> money_display;
  uint32_t half_turns = 0;
  std::shared_ptr<phase::phase_t> current_phase;  ///< Replaced by `set_phase`.
  std::weak_ptr<grid::tmp_cursor_store_t> cursor_store_ref;
  std::shared_ptr<screen_effects_t> screen_effects;
  std::shared_ptr<grid_lines_t> grid_lines;
  std::map<grid::grid_i, panel_set_t> pulse_panels;
  std::map<uint32_t, panel_set_t> panel_sets;  ///< By colour.
  std::weak_ptr<void> screen_cover;
  std::weak_ptr<stage_cmd_buffer_t> stage_file;
  std::shared_ptr<event_lists_t> events;
  std::map<basic_string_t, grid::grid_i> labels;
  std::map<int32_t, float> exp_factors;  ///< Of the party units placed, by unit id.
  std::shared_ptr<variables_t> variables;
  std::weak_ptr<detail_unit_holder_t> detail_unit;
  float focus_height = 0;
  float pending_camera_distance = std::numeric_limits<float>::quiet_NaN();

  // The stage's flags and values.
  basic_string_t stage_title;
  basic_string_t stage_texts[2];
  bool reward_override = false;
  int32_t money_reward = 0;
  int32_t exp_reward = 0;
  bool reconcile_items;
  bool withdraw_enemies_at_victory = false;
  grid::grid_i fixed_cell;
  bool fixed_cell_set = false;
  fixed_position_t fixed_position;
  bool fixed_position_set = false;
  uint32_t stage_options = 0;
  std::shared_ptr<territory::marking_roll_t> marking_roll;
  bool camera_pending = true;

  unit::units_t* const units;
  territory::territories_t* const territories;
  comment_viewer_t* comment_viewer;
  std::shared_ptr<user_dat_t> battle_user_data;
  unit_ref_t event_contexts[2];  ///< Of the event that runs; zero outside.

 protected:
  /// Opens the first phase, or the map viewer, and lets the held tokens go after the next step.
  void on_start() override;
  /// Continuation, settlement, cockpits hidden for the last picture.
  void flush_pending_call() override;
  void shutdown() override;
  void on_settings_changed() override { update_grid_lines(); }

 private:
  void build(const core::initialize_t& initializer);
  void register_unload();
  void refresh_money_display();
};

/// The sphere around the figure of a unit with a model, as it was last drawn.
math::Sphere unit_bounding_sphere(const unit::unit_t& unit);

}  // namespace velmo::battle

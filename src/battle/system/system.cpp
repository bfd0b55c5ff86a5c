/*
 * Builds, starts and ends a battle, and offers the small services that its parts share. The
 * constructor sets up the stage or the map test with the cockpits hidden; `on_start` then opens
 * the first phase or the map viewer and lets the cockpits go. At the end `flush_pending_call`
 * settles the rewards, and `shutdown` takes the units, the phase and the field apart. Several
 * services hand out tokens and keep only a weak reference, so the caller's copy decides how long
 * the effect lasts.
 */
#include "battle/system/system.h"

#include <stdexcept>
#include <utility>

#include "base/screen/screen.h"
#include "battle/command/destination_selector.h"
#include "battle/devtools/map_viewer.h"
#include "battle/grid/grid.h"
#include "battle/hud/comment_viewer.h"
#include "battle/notice/notice.h"
#include "battle/phase/phase.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "device/sound/cache/sound_cache.h"
#include "field/container/eye_changer.h"
#include "field/puppet/bt_puppet.h"
#include "gamedata/grid/bound_table.h"
#include "world/shape/image_drawer.h"

namespace velmo::battle {
namespace {

constexpr int32_t image_screen_cover = 18;

// An initialiser of an unrelated type counts as a battle here, but `as_battle` gives null for it,
// so `build` still refuses it.
int32_t kind_of(const core::initialize_t& initializer) {
  const auto* battle = dynamic_cast<const initialize_t*>(&initializer);
  return battle ? battle->kind : initialize_kind::battle;
}

const battle_initialize_t* as_battle(const core::initialize_t& initializer) {
  const auto* battle = dynamic_cast<const battle_initialize_t*>(&initializer);
  return battle && battle->kind == initialize_kind::battle ? battle : nullptr;
}

/// The battle's own caches, dropped when the last battle's tables go.
void unload_battle_caches() {
  puppet::reset_bt_puppet();
  phase::manual::destination_selector_t::release_cache();
  sound::clear_cache();
  notice::release_banners();
}

}  // namespace

// Also runs when `build` throws, since the bases are complete by then, so a failed setup leaves no
// grid behind.
unloader_t::~unloader_t() { grid::clear_grid(); }

// The order of bases and members matters. `inputters` sits in a base that precedes the core, so it
// exists when the core receives it, while `field` is constructed only after the core. `units` and
// `territories` are plain pointers into their holders, which must stay declared before them.
system_t::system_t(std::weak_ptr<system_t> self, const core::initialize_t& initializer)
    : core_t(std::move(self), "Battle", unloader_t::inputters, field),
      kind(kind_of(initializer)),
      stage(as_battle(initializer) ? as_battle(initializer)->stage : no_stage),
      variant(as_battle(initializer) && as_battle(initializer)->variant),
      field(*this, kind == initialize_kind::map_test),
      units_holder(pre_shared::make<unit::units_t>(*this)),
      territories_holder(std::make_shared<territory::territories_t>(*this)),
      map_level_record(&find_exp_info(1)),
      reconcile_items(kind == initialize_kind::battle),
      units(units_holder.get()),
      territories(territories_holder.get()),
      comment_viewer(nullptr) {
  build(initializer);
}

void system_t::build(const core::initialize_t& initializer) {
  grid::load_bound_table();
  // No cockpit shows while the stage is built.
  hide_cockpits(true);
  // `comment_viewer` is null until here, so this comes before the stage setup, which runs script
  // commands.
  comment_viewer_holder = make_comment_viewer(*this);
  comment_viewer = comment_viewer_holder.get();

  if (const battle_initialize_t* battle = as_battle(initializer)) {
    setup_stage(*battle);
  } else if (const auto* map_test = dynamic_cast<const maptest_initialize_t*>(&initializer)) {
    setup_map_test(*map_test);
  } else {
    throw std::runtime_error("unknown initialize.");
  }

  const grid::grid_state_t& grid = grid::grid_state();
  // The unsigned casts catch negative cells as well: -1 becomes 4294967295, beyond any column
  // count. A start cell outside a grid of 20 by 15 becomes (10, 7).
  if (static_cast<uint32_t>(start_cell.x) >= static_cast<uint32_t>(grid.columns) ||
      static_cast<uint32_t>(start_cell.y) >= static_cast<uint32_t>(grid.rows)) {
    start_cell = {grid.columns / 2, grid.rows / 2};
  }
  register_unload();
  prepare();
}

void system_t::register_unload() { table_owner().add_cleanup(unload_battle_caches); }

// The members go in reverse order, then the core, which records the last result, then the grid.
system_t::~system_t() = default;

void system_t::on_start() {
  if (kind == initialize_kind::battle) {
    // Brings the grid overlay in line with the settings before the first phase opens.
    on_settings_changed();
    phase::start(*this);
  } else {
    open_map_viewer(*this);
  }
  // Released at the start of the next step, so that the cockpits show from the first step of the running battle.
  while (!held_tokens.empty()) {
    deferred.push_back(std::move(held_tokens.back()));
    held_tokens.pop_back();
  }
}

// The core's flush runs on both sides of the settlement: pending work goes first, then the rewards
// are paid, and the second pass takes what became pending in between.
void system_t::flush_pending_call() {
  core_t::flush_pending_call();
  settle();
  hide_cockpits(true);
  core_t::flush_pending_call();
}

// The units finish first, while the phase and the field still exist.
void system_t::shutdown() {
  units->for_each([](const std::shared_ptr<unit::unit_t>& unit) { unit->finish_battle(nullptr); });
  current_phase.reset();
  field.clear();
  pulse_panels.clear();
  held_tokens.clear();
  fixtures.clear();
  core_t::shutdown();
  // The battle's effects end with it, so that none is left to play in the scene that comes next.
  field.reset_effects();
}

const std::shared_ptr<user_dat_t>& system_t::user_data() {
  // Fetched on first use and kept, so the whole battle works on the same object.
  if (!battle_user_data) battle_user_data = get_user_data();
  return battle_user_data;
}

std::shared_ptr<void> system_t::hide_cockpits(bool keep) {
  // One token owns both hide tokens, so the cockpits of units and territories are released
  // together when its last copy goes.
  auto token = std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(units->hide_cockpit(),
                                                                                         territories->hide_cockpit());
  // With the battle's own copy, a caller may ignore the returned token and the cockpits still stay
  // hidden.
  if (keep) held_tokens.push_back(token);
  return token;
}

std::shared_ptr<field::eye_changer_t> system_t::eye_changer() {
  return velmo::field::get_eye_changer(*this, field.environment, field.target_camera);
}

std::shared_ptr<void> system_t::hold_screen_cover() {
  // Callers that overlap share one picture; a new one is made only after the last holder has let
  // go.
  if (std::shared_ptr<void> cover = screen_cover.lock()) return cover;
  // Drawing units count from the middle of the screen.
  const math::Vector2 size{static_cast<float>(std::floor(ScreenWidth / ScreenScale + 0.5)),
                           static_cast<float>(std::floor(ScreenHeight / ScreenScale + 0.5))};
  // Starting at minus half the size centres the picture: a width of 640 runs from -320 to 320.
  auto cover = std::make_shared<shape::image_drawer_t>(size * -0.5f, find_image_info(image_screen_cover));
  cover->set_size(size);
  field.add(cover);
  screen_cover = cover;
  return cover;
}

std::shared_ptr<system_t::detail_unit_holder_t> system_t::set_detail_unit(const std::shared_ptr<unit::unit_t>& unit) {
  std::shared_ptr<detail_unit_holder_t> holder = detail_unit.lock();
  if (!holder) {
    holder = std::make_shared<detail_unit_holder_t>();
    detail_unit = holder;
  }
  // Callers share the holder while it lives, so naming another unit changes it for all of them.
  holder->unit = unit;
  return holder;
}

std::shared_ptr<system_t::detail_unit_holder_t> system_t::detail_unit_holder() const { return detail_unit.lock(); }

void system_t::callable_roster(std::vector<callable_t>& list) const {
  list.clear();
  for (const roster_entry_t& entry : roster) {
    bool available = true;
    // An entry without a race record skips the test and stays marked available.
    if (const bt_race_t* race = find_race_info(entry.unit_id, pc_level_key)) {
      // A race with the obscurity flag is never available, even when placed; otherwise being in
      // `placed_party` decides.
      available = !(race->flags & race_flag::obscurity) && placed_party.contains(entry.unit_id);
    }
    list.push_back({entry, available});
  }
}

}  // namespace velmo::battle

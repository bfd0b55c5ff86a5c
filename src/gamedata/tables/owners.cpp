/*
 * Ties the lifetime of the game's tables to two shared owners, one common and one for battles.
 * Each is created on request and shared while somebody holds it; its destructor runs the
 * registered cleanups first and then drops tables. A battle owner holds the common one, so the
 * common tables outlast it.
 */
#include "gamedata/tables/owners.h"

#include <ranges>

#include "device/sound/cache/sound_cache.h"
#include "gamedata/config/config.h"
#include "gamedata/grid/bound_table.h"
#include "gamedata/passive/passive_table.h"
#include "gamedata/rules/active_table.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/rules/skills.h"
#include "gamedata/tables/difficulties.h"
#include "gamedata/tables/experience.h"
#include "gamedata/tables/images.h"
#include "gamedata/tables/items.h"
#include "gamedata/tables/races.h"
#include "gamedata/tables/units.h"
#include "gamedata/text/text_table.h"
#include "gamedata/voice/voice_table.h"
#include "vlib/thread/critical_section.h"

namespace velmo {
namespace {

critical_section_t owners_section;

// The weak pointer, one for each owner type, does not keep the owner alive. The constructor runs
// under the lock, and that of `battle_info_t` asks for the common owner in turn, so the section
// must let the same thread enter twice.
template <class Owner>
std::shared_ptr<Owner> share_owner() {
  static std::weak_ptr<Owner> current;
  const scoped_lock_t lock(owners_section);
  std::shared_ptr<Owner> owner = current.lock();
  if (!owner) current = owner = std::make_shared<Owner>();
  return owner;
}

void unload_images_and_voices() {
  unload_bt_image();
  sound::clear_cache();
  unload_bt_voice();
}

/// All but btDifficulty.
void unload_common_tables() {
  unload_config_table();
  unload_text_table();
  unload_bt_race();
  unload_bt_unit();
  unload_bt_exp();
  unload_bt_item();
  unload_skill_table();
  passiveinf::unload_passive_table();
  unload_condition_table();
  reset_active_rules();
  UnloadStagingTablesHook();
  grid::clear_bound_table();
  unload_images_and_voices();
}

}  // namespace

void table_owner_t::run_cleanups() {
  while (!cleanups_.empty()) {
    // Taking the whole round out first lets an action add cleanups without disturbing the loop. If
    // B, added after A, adds C, the order is B, A, C.
    const auto round = std::exchange(cleanups_, {});
    for (const auto& action : std::views::reverse(round)) action();
  }
}

common_info_t::common_info_t() {
  load_config_table();
  load_bt_race();
}

common_info_t::~common_info_t() {
  run_cleanups();
  unload_common_tables();
}

battle_info_t::battle_info_t() : common_(get_common_info()) {
  load_text_table();
  load_bt_difficulty();
  load_bt_unit();
  load_bt_item();
  get_skill_table();
  passiveinf::load_passive_table();
  get_condition_table();
  get_active_table();
  LoadStagingTablesHook();
  load_bt_image();
  load_bt_voice();
}

// `common_` is released only after this body, so the cleanups can still use the common tables.
battle_info_t::~battle_info_t() {
  run_cleanups();
  unload_bt_difficulty();
  unload_images_and_voices();
}

std::shared_ptr<common_info_t> get_common_info() { return share_owner<common_info_t>(); }

std::shared_ptr<battle_info_t> get_battle_info() { return share_owner<battle_info_t>(); }

void unload_all_tables() {
  unload_common_tables();
  unload_bt_difficulty();
}

}  // namespace velmo

/*
 * Loads the sample tables as a whole and follows the ids from one table into another, to find rows
 * that point at nothing. Units are built through the player's data, so their status, skills and
 * abilities are checked as the game derives them.
 */
#include <gmock/gmock.h>

#include "gamedata/grid/bound_table.h"
#include "gamedata/passive/passive_table.h"
#include "gamedata/player/user_dat.h"
#include "gamedata/rules/active_table.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/support/tables.h"
#include "gamedata/tables/items.h"
#include "gamedata/text/text_table.h"

namespace velmo {
namespace {

TEST(SampleTables, LoadQuietlyAndFitTogether) {
  GameFolder folder;
  WriteSampleTables(folder);
  const auto battle = get_battle_info();
  const auto expect_named = [](int32_t id) { EXPECT_NE(get_bt_text(id), "") << std::hex << id; };

  for (const bt_race_t& race : load_bt_race()) {
    expect_named(race.race_id);
    const unit_dat_ptr unit = get_user_data()->const_unit(race.race_id);
    EXPECT_GT(unit->status().hp, 0);
    // Only an immobile object may lack a basic skill.
    EXPECT_TRUE(unit->basic_skill() || race.flags & race_flag::immobile_object) << race.race_id;
    for (const int32_t ability : unit->specials()) EXPECT_FALSE(passiveinf::find_passives(ability).empty());
  }
  for (const bt_unit_t& unit : load_bt_unit()) {
    // An id of 0 marks an empty slot, for skills as for the items below; any other must be found.
    for (const auto& skill : unit.skills) EXPECT_TRUE(!skill.skill_id || find_skill(skill.skill_id)) << unit.race_id;
    for (const int32_t item : {unit.item_1, unit.item_2}) EXPECT_TRUE(!item || find_item_info(item)) << unit.race_id;
  }
  for (const skill_record_t& skill : get_skill_table()) {
    expect_named(skill.id);
    EXPECT_FALSE(find_effect_list(skill.id).empty()) << std::hex << skill.id;
    // A negative reach names no bound and is accepted, but the area must always name one that has
    // cells.
    EXPECT_TRUE((skill.reach < 0 || grid::bound_for(skill.reach)) && grid::bound_for(skill.area)) << skill.id;
  }
  for (const bt_item_t& item : load_bt_item()) expect_named(item.item_id);
  for (const condition_record_t& condition : get_condition_table()) expect_named(condition.id);
  // Comes last so that it covers whatever the loads and lookups above have logged.
  EXPECT_EQ(folder.log(), "");
}

}  // namespace
}  // namespace velmo

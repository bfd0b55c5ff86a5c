/*
 * Writes the tables that the player's tests reckon with and binds `user_data` for the script host.
 * The expected results in derived fixtures follow from these rows, so a changed number here
 * changes them too. The destructor drops the player's data again.
 */
#pragma once

#include "gamedata/player/user_dat.h"
#include "gamedata/script/user_data_global.h"
#include "gamedata/support/tables.h"
#include "gamedata/tables/experience.h"
#include "gamedata/tables/items.h"
#include "script/stack/scripts.h"
#include "script/support/script_test.h"

/// A script host with `user_data`, over tables that are small enough to reckon with by hand.
/// Races 10 (present) and 20 (absent, flying) are main ones, 30 and 40 are not. The level cap is 5.
class PartyTest : public ScriptTest {
 protected:
  PartyTest() {
    using namespace velmo;
    BindUserDataHook = BindUserDataFunction;
    bt_race_t walker{.race_id = 10, .level_key = -1, .element = 4, .base_move = {4, 2, 4}, .flags = 0x101};
    // Together with the growth and the addition below, level 3 has 40 + 1 + 2 * 40 * 0.25 = 61 hp
    // and 16 + 2 * 16 * 0.5 = 32 mp.
    walker.status_base = {40, 16, 8, 4};
    walker.status_growth = {0.25, 0.5};
    walker.status_add = {1};
    const bt_race_t flyer{.race_id = 20, .initial_level = 2, .base_move = {0, 3, 0x7FFFFFFF}, .flags = race_flag::main};
    WriteRecords(folder, "btRace", {flyer, walker, {30, 1, 3}, {30, 6, 7}, {.race_id = 40, .flags = 2}});
    WriteRecords<bt_unit_t>(folder, "btUnit",
                            {{.race_id = 10, .specials = {0, 77}, .skills = {{{1, 1, 3}, {2, 1, 1}}}}});
    WriteRecords<skill_record_t>(folder, "btSkill", {{.id = 1}, {.id = 2, .flags = skill_flag::basic}, {.id = 3}});
    // Level 4 begins at 60, so 59 is the most experience that still means level 3.
    WriteRecords<bt_exp_t>(folder, "btExp", {{1, 0}, {2, 10}, {3, 30}, {4, 60}, {5, 100}, {6, 150}, {7, 210}});
    WriteRecords<bt_item_t>(folder, "btItem", {{.item_id = 7}, {.item_id = 5}, {.item_id = 9, .flags = 1}});
    WriteDocument(folder, "btPassive", R"({"5": [[4, 2, 0.5, 1], [3, 3]], "7": [[4, -9, 0, 5], [4, -9, 0, 6]]})");
    WriteConfig(folder, {{45, "3"}, {46, "1"}, {66, "5"}});
  }

  ~PartyTest() override { velmo::reset_user_data(); }
};

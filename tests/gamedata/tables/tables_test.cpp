/*
 * Writes small table files into a game folder and checks what the lookup functions make of them:
 * which record they choose, what they return when a table cannot be used, and what goes to the
 * log. The tables are read through free functions and keep what they loaded, so a test that writes
 * a file again must first release or unload the old copy. Expected values follow from the order
 * and keys of the few records that each test writes.
 */
#include "gamedata/support/tables.h"

#include <gmock/gmock.h>

#include <sstream>

#include "gamedata/config/config.h"
#include "gamedata/tables/difficulties.h"
#include "gamedata/tables/experience.h"
#include "gamedata/tables/images.h"
#include "gamedata/tables/items.h"
#include "gamedata/tables/owners.h"
#include "gamedata/tables/races.h"
#include "gamedata/tables/units.h"
#include "gamedata/text/data_log.h"
#include "gamedata/text/text_table.h"

namespace velmo {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// The test framework builds this fixture anew for each test, so files and log lines in the folder
// do not pass from one test to the next.
struct Tables : testing::Test {
  GameFolder folder;
};

TEST_F(Tables, PickTheRecordThatAppliesAtALevel) {
  // Each record is {race, level} and file_index is its place in this list. A level takes the
  // highest record not above it, so 9 finds {7, 1} at index 3 and 10 finds index 0. Below the
  // lowest record the lowest is used: -9 finds index 2, and race 3 at level 1 finds its level 5
  // record.
  WriteRecords<bt_race_t>(folder, "btRace", {{7, 10}, {3, 5}, {7, -1}, {7, 1}});
  const struct {
    int race, level, file_index;
  } cases[] = {{7, -1, 2}, {7, 0, 2}, {7, 9, 3}, {7, 10, 0}, {7, 50, 0}, {7, -9, 2}, {3, 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(find_race_info(c.race, c.level)->file_index, c.file_index) << c.level;
  EXPECT_EQ(find_race_info(5, 1), nullptr);

  WriteRecords<bt_unit_t>(folder, "btUnit", {{7, -1}, {7, -5}});
  // The same arguments part the two lookups: the first wants the exact key, while the one by level
  // settles on the lowest key, -5.
  EXPECT_EQ(find_unit_info_at(7, -1)->level_key, -1);
  EXPECT_EQ(find_unit_info_by_level(7, -1)->level_key, -5);
}

TEST_F(Tables, ThatAreMissingEmptyOrWronglySizedAreLoggedAndEmpty) {
  // Item records under the race table's name. Four of 28 bytes would be enough to fill one race
  // record of 104, so it is the recorded size that has to give the mismatch away.
  WriteRecords<bt_item_t>(folder, "btRace", {{1}, {2}, {3}, {4}});
  folder.write("data\\btItem.dat", "FLD");
  WriteRecords<bt_exp_t>(folder, "btExp", {});
  WriteConfig(folder, {{66, "30"}});

  EXPECT_EQ(find_race_info(1, 1), nullptr);
  EXPECT_EQ(find_item_info(1), nullptr);
  EXPECT_EQ(find_unit_info(1), nullptr);
  // Callers use this result without a null check, so a missing table still yields a record, with
  // flags 1.
  EXPECT_EQ(find_difficulty_info(2).flags, 1u);
  EXPECT_EQ(find_exp_info(3).victory_exp, 0);
  EXPECT_EQ(get_exp_for_level(3), exp_beyond_table);
  EXPECT_EQ(get_level_cap(), 30);
  EXPECT_EQ(get_bt_text(1), "");
  const std::string log = folder.log();
  EXPECT_THAT(log,
              AllOf(HasSubstr("request size:104 recorded size:28 btRace"), HasSubstr("unknown file format. btItem"),
                    HasSubstr("btUnit.dat"), HasSubstr("warning: btText load error.")));

  // Both tables have already failed above, so asking again must leave the log exactly as it was.
  find_unit_info(1);
  get_bt_text(1);
  EXPECT_EQ(folder.log(), log) << "a failed load is not tried again";
}

TEST_F(Tables, GiveExperienceByLevel) {
  // Out of level order on purpose. Level 3 has no record and takes the next higher one, level 5
  // with 500. Level 0 gives -1, and levels past the last give the largest int.
  WriteRecords<bt_exp_t>(folder, "btExp", {{5, 500}, {1, 0}, {2, 30}});
  WriteConfig(folder, {{55, "0.5"}, {61, "1.5"}, {66, "3"}, {67, "120"}});
  folder.write("append.pak", "");
  const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {3, 500}, {5, 500}, {6, 0x7FFFFFFF}};
  for (const auto& [level, exp] : cases) EXPECT_EQ(get_exp_for_level(level), exp) << level;
  EXPECT_EQ(find_exp_info(-4).level, 1);
  EXPECT_EQ(find_exp_info(9).level, 5);
  // With append.pak present, setting 67 (120) replaces setting 66 (3), and the table's last level,
  // 5, then limits it.
  EXPECT_EQ(get_level_cap(), 5);
  // Settings 55 and 61 turn 5 into 2.5 and 7.5. The expected 2 and 8 fit halves rounded to the
  // even neighbour.
  EXPECT_EQ(scale_defeat_exp(5, 1, 20), 2);
  EXPECT_EQ(scale_defeat_exp(5, 4, 4), 5);
  EXPECT_EQ(scale_defeat_exp(5, 5, 4), 8);
}

TEST_F(Tables, LookForTheExpansionOnceInARun) {
  WriteConfig(folder, {{66, "3"}, {67, "120"}});
  EXPECT_EQ(get_level_cap(), 3);
  // The first call has already looked for this file, and the answer is kept, so setting 66 still
  // counts.
  folder.write("append.pak", "");
  EXPECT_EQ(get_level_cap(), 3) << "installed while the game runs";
}

TEST_F(Tables, SelectADifficultyTowardsZero) {
  // Record 2, with flags 2, is passed over: asking for 2 steps down to 1, and the list omits it
  // although it has a text. Record 1 can be found but is not listed, because group 3 holds no text
  // for it.
  WriteRecords<bt_difficulty_t>(
      folder, "btDifficulty",
      {{.id = 3, .flags = 4}, {.id = 2, .flags = 2}, {.id = -1, .flags = 1}, {.id = 1, .flags = 1}});
  WriteDocument(folder, "btText", R"({"3": {"-1": "easy", "2": "hidden", "3": "hard"}})");
  const std::pair<int, int> cases[] = {{2, 1}, {5, 3}, {0, 1}, {-5, -1}, {-1, -1}};
  for (const auto& [asked, found] : cases) EXPECT_EQ(find_difficulty_info(asked).id, found) << asked;
  EXPECT_EQ(list_difficulties(), (std::map<int32_t, basic_string_t>{{-1, "easy"}, {3, "hard"}}));
}

TEST(Race, CostsNothingOrAtLeastOneToSummon) {
  // Fields left out of the initialiser keep their defaults, so no money is set and the reward must
  // report 0.
  const bt_race_t race{.summon_miasma_base = 0.25, .summon_miasma_per_level = 0.75};
  EXPECT_EQ(unit_miasma_reward(race, 1).miasma, 1);
  EXPECT_EQ(unit_miasma_reward(race, 4).miasma, 3);
  EXPECT_EQ(unit_miasma_reward(race, 4).money, 0);
}

TEST_F(Tables, LastAsLongAsTheirOwner) {
  const auto write = [&](int number) {
    WriteRecords<bt_item_t>(folder, "btItem", {{.item_id = 1, .icon = number}});
    WriteRecords<bt_image_t>(folder, "btImage", {{.image_id = 1, .glyph = number}});
  };
  write(1);
  // Holding these handles keeps the loaded tables. The files written afterwards are not seen until
  // the handle concerned is reset.
  auto common = get_common_info();
  auto battle = get_battle_info();
  write(2);
  EXPECT_EQ(battle::find_image_info(1)->glyph, 1) << "a battle loads its tables at its start";

  std::string order;
  battle->add_cleanup([&] { order += 'a'; });
  // Cleanups run from the last added to the first, and one added meanwhile waits until those
  // already there are done: b, a, then c. The raw pointer is captured because a copy of the handle
  // would keep the battle alive.
  battle->add_cleanup([&, owner = battle.get()] {
    order += 'b';
    owner->add_cleanup([&] { order += 'c'; });
  });
  battle.reset();
  EXPECT_EQ(order, "bac");
  EXPECT_EQ(battle::find_image_info(1)->glyph, 2);
  EXPECT_EQ(find_item_info(1)->icon, 1);
  common.reset();
  EXPECT_EQ(find_item_info(1)->icon, 2);
}

TEST_F(Tables, ReadTextsAndTheirLists) {
  // A list of one reads as a plain text, so it has no list items. In a longer list null becomes
  // empty and 3 becomes "3". Keys "8" and "08" are the same number, and the later one wins.
  WriteDocument(folder, "btText", R"({"1": {"5": ["one"], "6": ["a", null, 3], "7": 7, "8": "old", "08": "new"},
                                      "abc": {"2": "label"}, "4": []})");
  EXPECT_EQ(get_bt_text(5), "one");
  EXPECT_EQ(get_text_list_item(5, 0), "");
  EXPECT_EQ(get_text_list_item(6, 1), "");
  EXPECT_EQ(get_text_list_item(6, 2), "3");
  EXPECT_EQ(get_text_list_item(6, 7), "");
  EXPECT_EQ(get_bt_text(8), "new");
  EXPECT_EQ(get_bt_text_entry(2), "label");
  EXPECT_THAT(folder.log(), AllOf(HasSubstr("btText unknown value type. 7"), HasSubstr("btText unknown group type.")));
}

TEST_F(Tables, ConvertAndCheckTheConfiguration) {
  WriteConfig(folder, {{1, "120.7"}, {2, "0.1"}, {3, "true"}, {4, R"("text")"}, {30, "true"}, {42, "0.0"}});
  // Setting 0 is not in the file yet gives 0, not the caller's 9. The fallback is for a text value
  // or a number outside the table.
  EXPECT_EQ(get_config_int(0, 9), 0);
  EXPECT_EQ(get_config_int(1, 9), 120);
  EXPECT_EQ(get_config_double(2, 9), 0.1);
  EXPECT_EQ(get_config_float(3, 9), 1);
  for (const int without_number : {4, 89, -1}) EXPECT_EQ(get_config_int(without_number, 9), 9);
  EXPECT_THAT(folder.log(), AllOf(HasSubstr("unknown config type. 4:"), HasSubstr("id. #30 checker1 is true"),
                                  HasSubstr("id. #42 checker2 is 0"), Not(HasSubstr("checker0"))));

  // Without this the settings already in memory would answer and the new file would not be read.
  unload_config_table();
  WriteDocument(folder, "btConfig", "{}");
  EXPECT_EQ(get_config_int(1, 9), 9);
  EXPECT_THAT(folder.log(), AllOf(HasSubstr("deserialize. not array \"btConfig\""), HasSubstr("id. #88 checker6\r\n")));
}

TEST(DataLog, NamesSidesAndDirections) {
  std::ostringstream out;
  // The inner call runs first and hands back the stream, so the group comes before the direction.
  // 3 has a direction name but no group name; -1 has neither.
  for (const int number : {1, 3, -1}) print_direction(print_group(out, number) << ' ', number) << ' ';
  EXPECT_EQ(out.str(), "pc east group(3) west group(-1) dir(-1) ");
}

}  // namespace
}  // namespace velmo

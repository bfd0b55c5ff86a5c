/*
 * Builds battles from short stage scripts and checks what the commands left behind. `Build` stores
 * the JSON as the stage's file and constructs the battle, which runs the commands while it is
 * constructed; `Run` gives one more command to the finished battle. Accepted commands show in the
 * battle's fields, rejected ones in the log of the test's folder. `Build` lays its 7 x 5 grid only
 * if there is none, so a test that needs another size lays it first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/stage/stage_battle.h"
#include "battle/stage/variables.h"
#include "battle/territory/flower.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/marking_roll.h"
#include "battle/territory/territories.h"

namespace velmo::battle {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using Stage = StageBattle;

TEST_F(Stage, AMissingFileStillStartsTheBattle) {
  // Made directly, because `Build` would write the file that has to be missing here.
  const auto battle = pre_shared::make<system_t>(battle_initialize_t(stage_number, false));
  EXPECT_TRUE(battle->settlement_pending);
  EXPECT_TRUE(Units(*battle).empty());
  EXPECT_THAT(folder.log(), HasSubstr("btS00009.dat is not found."));
  EXPECT_TRUE(battle->stage_file.expired());
}

TEST_F(Stage, EveryCommandOfTheFileRuns) {
  EXPECT_EQ(Build("[[2], [20, 3]]")->map_level, 3);  // Opcode 2 does not stop the stage itself.
  // The root is an object, not an array of commands, so the `[20, 3]` inside is not run and the
  // level stays 1.
  const auto object = Build(R"({"a": [20, 3]})");
  EXPECT_EQ(object->map_level, 1);
  EXPECT_TRUE(object->settlement_pending);
}

TEST_F(Stage, AMapThatDoesNotLoadEndsTheConstruction) {
  // Catching by hand lets the test compare the message. `FAIL` is reached only if the constructor
  // returns.
  try {
    Build(R"([[5, "nowhere", "Nowhere"]])");
    FAIL() << "built";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "battle collision load error.");
  }
}

TEST_F(Stage, AMissingScriptFileChoosesTheBattlesOwn) {
  // An empty file is enough, as the choice depends on the file being there. "gone" was never
  // written, so that command falls back.
  folder.write("script\\side.scb", "");
  const auto battle = Build(R"([[13, "side"]])");
  EXPECT_THAT(std::string(battle->scripts.script_path()), HasSubstr("side"));
  Run(*battle, R"([13, "gone"])");
  EXPECT_THAT(std::string(battle->scripts.script_path()), HasSubstr("battle"));
}

TEST_F(Stage, EachBadCommandLogsItsLineAndTheStageGoesOn) {
  // Most rows break one argument each: group 4, race 0, column 99999, direction 4, size 3, power 0
  // and so on. The row with opcode 26 is half good: (-1,0) is logged, while (2,2) still gets its
  // flower. The last rows hold entries that are no commands and a label without a cell.
  const auto battle = Build(R"([
    [7, 4, 5, 0, 0, 1, 1, 0],
    [7, 1, 0],
    [7, 2, 1000, 1, 2, 99999, 4, 0],
    [7, 2, 1000, 1, 2, 1, 1, 4],
    [6, 1, 3, 1, 2, 2],
    [6, 1, 1, 0, 2, 2],
    [8, 2, 1010, 1, 1, 0],
    [30, 0, 1, 1],
    [31, 0, 0, 1, 1],
    [26, -1, 0, 2, 2],
    [22, "x", [1]],
    "not a command", [], [99],
    [17, "gate", 3, 4], [17, "nowhere"]
  ])");
  const std::string log = folder.log();
  for (const char* line :
       {"battle/btMain(1201): error: invalid group. 4", "error: invalid race. #0", "warning: invalid pos. (99999,4)",
        "error: invalid dir. 4", "error: invalid size. 3", "error: invalid power. 0", "warning: invalid ratio. 0",
        "error: invalid item. 0", "error: invalid fixture. 0", "error: out of range. (-1,0)",
        "battle/btMain(260): error: unknown var name: "}) {
    EXPECT_THAT(log, HasSubstr(line));
  }
  EXPECT_TRUE(Units(*battle).empty());
  // "nowhere" came without coordinates and leaves no label.
  EXPECT_EQ(battle->labels, (std::map<basic_string_t, grid::grid_i>{{"gate", {3, 4}}}));
  EXPECT_EQ(battle->territories->cells().size(), 9u);  // The flower at (2, 2).
}

TEST_F(Stage, SettingsTakeTheirValues) {
  // Each row gets a battle of its own, so no setting carries over from one row to the next.
  const struct {
    const char* json;
    std::function<void(system_t&)> check;
  } cases[] = {
      {"[[16, 500, 300]]",
       [](system_t& b) {
         // The second value is the maximum, and the first is cut down to it: 500 becomes 300.
         EXPECT_EQ(b.get_miasma(), (std::pair{300.0f, 300.0f}));
       }},
      {"[[16, -5]]",
       [](system_t& b) {
         // The lower bound is 0, and a missing maximum becomes 99999.
         EXPECT_EQ(b.get_miasma(), (std::pair{0.0f, 99999.0f}));
       }},
      {"[[20, 0]]", [](system_t& b) { EXPECT_EQ(b.map_level, 1); }},
      {"[[27, -10, 50]]",
       [](system_t& b) { EXPECT_TRUE(b.reward_override && b.money_reward == 0 && b.exp_reward == 50); }},
      {"[]", [](system_t& b) { EXPECT_TRUE(b.reconcile_items); }},
      {"[[28, false]]", [](system_t& b) { EXPECT_TRUE(b.reconcile_items); }},
      {"[[28, true]]", [](system_t& b) { EXPECT_FALSE(b.reconcile_items); }},
      {"[[28]]", [](system_t& b) { EXPECT_FALSE(b.reconcile_items); }},
      {"[[15, -1], [15, 1]]", [](system_t& b) { EXPECT_EQ(b.core_t::result(), -1); }},
      {"[[15, 1, false]]",
       [](system_t& b) {
         // The row before this one shows that the first result stays: -1 followed by 1 leaves -1.
         EXPECT_EQ(b.core_t::result(), 1);
         EXPECT_FALSE(b.withdraw_enemies_at_victory);
       }},
      {"[[22, \"a\", 2], [22, \"b\", 2.5], [22, \"a\", 0]]",
       [](system_t& b) {
         // Setting "a" to 0 removes it from the map instead of storing a zero.
         EXPECT_EQ(b.variables->all(), (std::map<basic_string_t, int32_t>{{"b", 2}}));  // Half to even.
       }},
      {"[[32, \"one\"]]", [](system_t& b) { EXPECT_TRUE(b.stage_texts[0] == "one" && b.stage_texts[1].empty()); }},
      {"[[34, 1], [9, 2, 5, 0.5]]",
       [](system_t& b) {
         EXPECT_EQ(b.stage_options, 1u);
         EXPECT_EQ(b.marking_roll->first_turn, 2);
         EXPECT_FALSE(b.marking_roll->bag_b);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The temporary pointer lives until the end of the full expression, so the battle outlasts the
    // check.
    c.check(*Build(c.json));
  }
}

TEST_F(Stage, FixedCellIsClampedIntoTheGrid) {
  // Has to come before `Build`, which keeps an existing grid. With ten columns and rows the last
  // index is 9, so (-4, 99) becomes (0, 9).
  LayOpenGrid(10, 10);
  const auto battle = Build("[[33, -4, 99, 1.5, 2.5, 1]]");
  EXPECT_EQ(battle->fixed_cell, (grid::grid_i{0, 9}));
  EXPECT_TRUE(battle->fixed_cell_set);
  EXPECT_FLOAT_EQ(battle->fixed_position.height, grid::height_at({1.5f, 2.5f}, 0) + 2.5f);
}

TEST_F(Stage, PanelSetsGrowAndShrink) {
  // 4278255360 is 0xFF00FF00, the key of the set. The cell (1, 1) is given twice and kept once.
  const auto battle = Build("[[10, true, 4278255360, 1, 1, 2, 2, 1, 1]]");
  // Held by reference across the next command, so an emptied set has to stay in the map.
  const auto& set = battle->panel_sets.at(0xFF00FF00);
  EXPECT_EQ(set.cells, (std::vector<grid::grid_i>{{1, 1}, {2, 2}}));
  EXPECT_TRUE(set.display);
  EXPECT_FALSE(Run(*battle, "[10, false, 4278255360, 1, 1, 2, 2]"));
  EXPECT_TRUE(set.cells.empty());
  EXPECT_FALSE(set.display);
}

TEST_F(Stage, TerritoriesOfTheStage) {
  // The hotspot has owner 2, size 2 and power 2 at (6,0). Its second column would be 7, outside
  // the seven columns, hence the warning for (7,1). The checks below rely on the territories
  // standing in the order of their commands.
  const auto battle = Build("[[6, 2, 2, 2, 6, 0], [26, 0, 0], [30, 100663297, 6, 4]]");
  std::vector<territory::territory_t*> all;
  battle->territories->for_each([&](territory::territory_t& t) {
    all.push_back(&t);
    return false;
  });
  ASSERT_EQ(all.size(), 3u);
  const auto* hotspot = dynamic_cast<territory::hotspot_t*>(all[0]);
  ASSERT_TRUE(hotspot);
  EXPECT_EQ(hotspot->state().owner, 2);
  EXPECT_THAT(folder.log(), HasSubstr("warning: out of range. (7,1)"));
  EXPECT_TRUE(all[1]->contains({-1, -1}));  // The flower in the corner.
  EXPECT_TRUE(all[2]->contains({6, 4}));
  EXPECT_TRUE(battle->territories->holds_cell({6, 4}));
  EXPECT_FALSE(battle->territories->holds_cell({6, 3}));
}

}  // namespace
}  // namespace velmo::battle

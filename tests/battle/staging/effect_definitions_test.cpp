/*
 * Checks how the effect table is parsed and when it is read. Each test writes a table into its
 * folder, and `StepsOf` looks a definition up and reduces it to pairs that are easy to compare.
 * The first successful look-up loads the table, which then stays in global state until it is
 * unloaded, so the fixture unloads it after each test.
 */
#include "battle/staging/effects/effect_definitions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/support/game_folder.h"
#include "gamedata/support/tables.h"

namespace {

using namespace velmo::battle;
using testing::ElementsAre;
using testing::HasSubstr;

/// A step as the table holds it: its code, and its "scale" or -1 without parameters.
using step_t = std::pair<int, float>;

std::vector<step_t> StepsOf(int32_t id) {
  std::vector<step_t> steps;
  const effect_steps_t* found = find_bt_effect(id);
  // Tells a missing definition apart from one without steps, which gives an empty list.
  if (!found) return {{-99, -99}};
  for (const effect_step_t* step : *found) {
    // An object without a numeric "scale" gives 0, so it still differs from a step without
    // parameters.
    steps.emplace_back(step->code, step->params ? (*step->params)["scale"].get_double().value_or(0) : -1);
  }
  return steps;
}

class EffectDefinitions : public testing::Test {
 protected:
  // Runs before the member `folder` is destroyed, so the files are still there.
  ~EffectDefinitions() override { unload_bt_effect(); }

  GameFolder folder;
};

TEST_F(EffectDefinitions, StepsAreCodesEachWithTheObjectAfterIt) {
  WriteDocument(folder, "btEffect", R"([
    [3, 7, {"scale": 2.0}, 9], [3, 1],
    [4],
    [0, 5], [[1], 5], "not a definition", [],
    [6, 5, {"scale": 1}, {"scale": 2}],
    [7, 200, 0, -1, [5], 5],
    [12, 5, {"scale": 2.0}, 30]
  ])");
  EXPECT_THAT(StepsOf(3), ElementsAre(step_t{7, 2}, step_t{9, -1})) << "the first of two definitions counts";
  EXPECT_THAT(StepsOf(4), ElementsAre());
  // Neither 0 nor an array is accepted as an id, so `[[1], 5]` does not define 1 either.
  EXPECT_EQ(find_bt_effect(0), nullptr);
  EXPECT_EQ(find_bt_effect(1), nullptr);
  EXPECT_THAT(StepsOf(6), ElementsAre(step_t{5, 1}, step_t{0, -1})) << "an object where a code belongs";
  // In the place of a code, 0 and -1 are kept as they are, while an array becomes code 0.
  EXPECT_THAT(StepsOf(7), ElementsAre(step_t{200, -1}, step_t{0, -1}, step_t{-1, -1}, step_t{0, -1}, step_t{5, -1}));
  EXPECT_THAT(StepsOf(12), ElementsAre(step_t{5, 2}, step_t{30, -1}));
}

TEST_F(EffectDefinitions, AMissingFileIsLookedForAtEachLookUpAndIdsBelowOneNever) {
  EXPECT_EQ(find_bt_effect(-3), nullptr);
  EXPECT_EQ(find_bt_effect(0), nullptr);
  // Ids below one return before the file is looked for, hence no line about it in the log.
  EXPECT_THAT(folder.log(), testing::Not(HasSubstr("btEffect")));
  // This look-up fails for want of the file. The failure is not remembered, so the table written
  // next is found.
  EXPECT_EQ(find_bt_effect(1), nullptr);
  WriteDocument(folder, "btEffect", "[[1, 5]]");
  EXPECT_THAT(StepsOf(1), ElementsAre(step_t{5, -1}));
}

TEST_F(EffectDefinitions, AnUnloadedTableIsReadAgain) {
  WriteDocument(folder, "btEffect", "[[1, 5]]");
  load_bt_effect();
  WriteDocument(folder, "btEffect", "[[1, 8]]");
  EXPECT_THAT(StepsOf(1), ElementsAre(step_t{5, -1})) << "loaded once";
  unload_bt_effect();
  EXPECT_THAT(StepsOf(1), ElementsAre(step_t{8, -1}));
}

}  // namespace

#include <gtest/gtest.h>

#include "battle/phase/execution/action.h"
#include "battle/phase/execution/action_staging.h"
#include "battle/phase/firing.h"
#include "commander_scene.h"

namespace {

using namespace velmo::battle;

using ActionResults = CommanderScene;

// Tobin's element is leaf (1). His plain Rake Sweep takes it for its damage, but only a skill that names its own
// element shows the element's rings where it lands.
TEST_F(ActionResults, OnlyASkillThatNamesItsElementShowsItOnTheHit) {
  struct case_t {
    int32_t skill;
    bool shown;
  };
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 6});
  Place(unit::side::enemy, sample::gloom_sprite, {7, 7});
  Begin();
  // The shove comes last: it pushes the sprite away.
  for (const case_t c : {case_t{sample::rake_sweep, false}, case_t{sample::gentle_shove, true}}) {
    SCOPED_TRACE(c.skill);
    phase::command_t command;
    command.skill = velmo::find_skill(c.skill);
    command.skill_id = c.skill;
    command.usable = true;
    ASSERT_NE(command.skill, nullptr);
    const phase::command_t::area_t area(
        phase::firing_record_t(phase::build_unit_cell_map(*tobin), *tobin, *command.skill));
    phase::action_t action = phase::prepare_action(*tobin, command, area, {7, 7});
    phase::run_action(action);
    ASSERT_EQ(action.targets.size(), 1u);
    EXPECT_EQ(action.targets[0]->action_element, 1) << "the blow deals leaf damage either way";

    const std::vector<phase::unit_result_t> results = phase::unit_results(action);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].hit);
    EXPECT_EQ(results[0].element_shown, c.shown);
    EXPECT_EQ(results[0].element_group, c.shown ? 1 : 0);
  }
}

}  // namespace

#include <gmock/gmock.h>

#include <string>

#include "app/battle/battle_tale.h"
#include "app/playthrough/battle_by_keys.h"
#include "app/support/garden_plan.h"
#include "app/support/tale_test.h"
#include "base/settings/options.h"
#include "battle/command/move_selector.h"

namespace {

using velmo::battle::phase::manual::move_selector_t;

/// The garden battle by keys alone, in a small window, up to the first command menu of the party's first turn.
class CommandMenuKeys : public BattleByKeys<TaleTest>, public testing::WithParamInterface<int> {
 protected:
  CommandMenuKeys() {
    UseWindowOf(512, 288);
    WriteTale("function labels.top() btl_initialize_(10, false, false) btl_run_() while true do idle() end end");
    Play("wait 5");
    CursorAutoMove = 0;
    Play("move -20 -20");  // The mouse lies aside, off the window.
  }
  ~CommandMenuKeys() override { CursorAutoMove = 1; }
};

// Mira walks a cell; her command menu comes up once she stands there, and a Return pressed as soon as the player sees
// it, or a few frames later, chooses its first row, her skill, as any later one does.
TEST_P(CommandMenuKeys, TakesAReturnFromTheFrameAfterItShows) {
  AwaitTask("top");
  const unit_ptr mira = garden_plan::UnitOf(garden_plan::mira);
  ASSERT_TRUE(mira);
  ChooseCell(mira->get_cell());
  AwaitTask("move");
  const auto* move = dynamic_cast<move_selector_t*>(Phase()->tasks().back().get());
  ASSERT_TRUE(move);
  const auto step = std::ranges::find_if(move->reachable(), [&](grid_i cell) {
    return garden_plan::Distance(cell, mira->get_cell()) == 1 && !garden_plan::InPond(cell);
  });
  ASSERT_NE(step, move->reachable().end());
  MoveCursorTo(*step);
  Play("key Return");
  for (int frames = 0; frames < 300 && Task() != "command"; ++frames) Play("wait 1");
  ASSERT_EQ(Task(), "command");
  ASSERT_TRUE(FrontMenu());
  ASSERT_EQ(FrontMenu()->GetCursor().row, 0);

  if (GetParam() > 0) Play("wait " + std::to_string(GetParam()));
  Play("key Return\nwait 10");
  EXPECT_EQ(Task(), "destination") << "Return " << GetParam() << " frames after the menu showed";
}

INSTANTIATE_TEST_SUITE_P(FramesAfterItShows, CommandMenuKeys, testing::Values(0, 1, 2, 3));

}  // namespace

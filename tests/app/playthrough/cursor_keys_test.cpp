#include <gmock/gmock.h>

#include "app/playthrough/battle_by_keys.h"
#include "app/support/tale_test.h"

namespace {

/// The garden battle started by a tale of the test's own. It reads no picture, so it draws none.
class CursorKeys : public BattleByKeys<TaleTest> {
 protected:
  CursorKeys() {
    game.set_drawing(false);
    WriteTale(
        "function labels.top() btl_initialize_(10, false, false) btl_run_() "
        "repeat idle() until btl_result_() ~= -2 print('The battle ended: ' .. btl_result_()) "
        "while true do idle() end end");
    Play("wait 5");
  }
};

// The camera follows the cursor, which moves what lies under the pointer, but not the pointer.
TEST_F(CursorKeys, ThePointerAtRestInTheWindowLeavesTheCursorWhereTheKeysPutIt) {
  AwaitTask("top");
  Play("move 600 300\nwait 120");
  for (int press = 0; press < 2; ++press) {
    const grid_i before = Phase()->cursor()->cell();
    Step("Right", 60);
    const grid_i after = Phase()->cursor()->cell();
    EXPECT_EQ(garden_plan::Distance(before, after), 1)
        << "from " << before.x << ',' << before.y << " to " << after.x << ',' << after.y;
  }
  const grid_i steered = Phase()->cursor()->cell();
  Play("move 400 300\nwait 10");
  EXPECT_NE(Phase()->cursor()->cell(), steered) << "a move of the pointer takes the cursor again";
}

}  // namespace

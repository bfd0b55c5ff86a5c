/*
 * Makes sprites selectable from Lua and checks how a choice starts. _setlink registers a sprite
 * with a code, and _startlink either waits for the player or, during a replay, takes the answer
 * from the recorded choices and puts it into the variable "Code".
 */
#include "scenario/picture/links.h"

#include "bindings/picture/picture_test.h"
#include "platform/host/host.h"
#include "scenario/choice/replay_state.h"
#include "scenario/process/scene_waits.h"
#include "script/variables/variables.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct LinkSetup : PictureTest {
  LinkSetup() {
    // Puts the sprite at (512, 144). The Lua function gives each link the code 7 and a list of
    // animation names with a gap after the second.
    Lua("_sprite('dot', 'a', 0.5, 0.25, '', false) function link(n) _setlink(n, 7, 'IDLE', 'B', '', 'D', '') end");
  }
};

TEST_F(LinkSetup, AChoiceHoldsTheScriptWithThePointerOnItsSprite) {
  Lua("link('a') link('missing') _startlink(true, 'a')");
  // "missing" has no sprite and is not registered.
  ASSERT_EQ(Links.size(), 1u);
  // The list ends at the first empty name, so the "D" after the gap is not taken.
  EXPECT_THAT(Links[0].animations, ElementsAre("IDLE", "B"));
  EXPECT_TRUE(PixelIs(Draw(), {514, 146}, green));
  EXPECT_TRUE(LinkChoice.active && LinkChoice.cancel_allowed);
  EXPECT_EQ(SceneHoldCount, 1);
  EXPECT_EQ(platform::host().input().pointer(), (math::Point{512, 144}));
}

TEST_F(LinkSetup, AReplayAnswersFromItsRecord) {
  Replay.running = true;
  // The three rounds below use up the link with code 7, then the cancellation, and then find the
  // record at its end. That last round also answers -1 but logs an error.
  SinceSavePoint.choices = {{0, 7}, {-1, -1}};  // A link, a cancellation, and then nothing.
  for (const int32_t code : {7, -1, -1}) {
    Lua("link('a') _startlink(true, '')");
    EXPECT_EQ(GetVar("Code"), code);
    EXPECT_TRUE(Links.empty());
  }
  // None of the recorded answers may leave the script on hold.
  EXPECT_EQ(SceneHoldCount, 0);
  EXPECT_THAT(folder.log(), HasSubstr("Script Loading Error. startlink"));

  // While fast-forwarding the record is not consulted, and the choice waits for the player.
  Replay.fast_forward = true;
  Lua("link('a') _startlink(true, '')");
  EXPECT_TRUE(LinkChoice.active);
}

}  // namespace

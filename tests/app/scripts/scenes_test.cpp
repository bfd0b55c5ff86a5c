/*
 * Runs small Lua scenes frame by frame and checks how labels call, jump, idle, fail and restart.
 * The scenes write notes through a function added to the sample's vocabulary, and the tests read
 * these after each frame, so both the order of steps and the frame they fall in are checked. The
 * depth of the process stack shows whether calls are stacked up and jumps replace them.
 */
#include "app/support/game_test.h"
#include "base/process/process_stack.h"
#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/screen/window_messages.h"
#include "bindings/binder/module.h"
#include "platform/text/sjis.h"
#include "scenario/reset/reset_scenario.h"
#include "script/host/script_error.h"
#include "script/stack/scripts.h"
#include "script/state/system_flags.h"
#include "script/variables/variables.h"

using testing::HasSubstr;
using testing::Not;

namespace {

TEST_F(GameTest, TheSampleStartsWithoutAScriptError) {
  Play("wait 10");
  EXPECT_EQ(ScriptErrorCount, 0);
  // Guards against a script that did not start at all, which would cause no errors either.
  EXPECT_GT(GetScriptDepth(), 0);
  EXPECT_THAT(folder.log(), Not(HasSubstr("LuaScript")));
}

/// The whole game with the sample's vocabulary, on scenes of the test's own. `note` adds to a trace.
class Scenes : public GameTest {
 protected:
  Scenes() {
    // The sample's scripts have to be read before UseOwnInstallation switches to the test's own
    // folder. The reset at the end comes after both files are written, so that the game takes up
    // the extended vocabulary.
    Play("");
    const std::string vocabulary = folder.read(ScriptPath("_global"));
    const std::string story_words = folder.read(ScriptPath("_story"));
    UseOwnInstallation();
    folder.write(ScriptPath("_global"), vocabulary + R"(
      local notes = {}
      function note(text) notes[#notes + 1] = text end
      function take_notes() local text = table.concat(notes, " ") notes = {} return text end)");
    folder.write(ScriptPath("_story"), story_words);
    ResetScenario();
  }

  void WriteScene(std::string_view name, std::string_view labels) const {
    folder.write(ScriptPath(name), std::string("local labels = scene() ").append(labels));
  }

  void Start(std::string_view labels) const {
    WriteScene("start", labels);
    ExecScript(ScriptPath("start"), "top");
  }

  /// What the scripts note in the next frame.
  std::string Frame() {
    // Taking the notes also empties them, so each call returns just what was added since the last
    // one.
    Play("wait 1");
    return std::get<std::string>(CallScriptFunction("take_notes", {}, 1).value().front());
  }
};

// Stands for a screen of the engine that covers the script below it.
struct Screen : CProcess {
  Screen() : CProcess("Screen") {}
};

// The second byte of this Shift JIS character is 0x5C, the code of a backslash, so the name must
// not be cut there. The script spells the same bytes as \149\092.
TEST_F(Scenes, CallsResumeAndJumpsBeginAnew) {
  WriteScene("1-表"_sjis, R"(
    function labels.count()
      local depth = GetVar("depth") + 1
      SetVar("depth", depth)
      if depth < 3 then call "count" else idle() end
      note(depth)
    end)");
  Start(R"(
    function labels.top() note "top" call(other .. ":count") note "back" idle() jump "again" note "never" end
    function labels.again() note "again" idle() jump "start:again" end
    other = "1-\149\092")");
  EXPECT_EQ(Frame(), "top");
  // One entry for "top" and three for "count", which calls itself until depth is 3. Each call
  // keeps its own local depth, hence the notes 3 2 1 on the way back.
  EXPECT_EQ(ProcessStack().size(), 4);
  EXPECT_EQ(Frame(), "3 2 1 back");
  EXPECT_EQ(Frame(), "again");
  EXPECT_EQ(Frame(), "again");
  // Jumps do not pile up, however often "again" jumps to itself.
  EXPECT_EQ(ProcessStack().size(), 1);
}

TEST_F(Scenes, TheEngineMayCallLabelsInBetween) {
  Start(R"(
    function labels.top() for i = 1, 9 do note(i) idle() end end
    function labels.event() note "event" end)");
  EXPECT_EQ(Frame(), "1");
  CallScript(std::nullopt, "event");
  // The event runs first and the interrupted loop goes on in the same frame.
  EXPECT_EQ(Frame(), "event 2");

  Screen* screen = StartProcess<Screen>();
  for (int i = 0; i < 2; ++i) {
    CallScript(std::nullopt, "event");
    EXPECT_EQ(Frame(), "event");
  }
  screen->Release();
  // While the screen was open, events ran but the loop stood still, so it continues with 3 and has
  // skipped nothing.
  EXPECT_EQ(Frame(), "3");
}

TEST_F(Scenes, AScriptFunctionMayBeginALabelAsTheLastThingItsCallerDoes) {
  Start(R"(
    function labels.top() note "top" engine_jump() end
    function labels.second() note "second" engine_call() end
    function labels.third() note "third" end)");
  {
    bindings::Module module(GetScriptState());
    module.Function("engine_jump", [] { JumpScript("second"); });
    module.Function("engine_call", [] { CallScript(std::nullopt, "third"); });
  }
  EXPECT_EQ(Frame(), "top");
  EXPECT_EQ(Frame(), "second");
  EXPECT_EQ(Frame(), "third");
  // Once "third" returns, no caller is left waiting to be resumed.
  EXPECT_EQ(GetScriptDepth(), 0);
}

TEST_F(Scenes, AnErrorStopsTheScriptsButNotTheWindow) {
  Start(R"(
    function labels.top() local lanterns = 3 idle() light(lanterns) end)");
  // Several frames pass after the error, so an attempt to resume the dead script would show up in
  // the log.
  Play("wait 5");
  EXPECT_THAT(folder.log(), HasSubstr("attempt to call global 'light'"));
  EXPECT_THAT(folder.log(), HasSubstr("(2): lanterns=3\r\n"));
  EXPECT_THAT(folder.log(), Not(HasSubstr("cannot resume")));
  Command(command_id::toggle_fps);
  EXPECT_TRUE(FpsVisible);
}

TEST_F(Scenes, ARestartBeginsAFreshGameInTheSameFrame) {
  Start(R"(
    function labels.top() _FromStartScript() SetVar("old", 1) _SetSystemFlag(0, false) call "deeper" end
    function labels.deeper() idle() end
    function labels.restart() idle() end)");
  // A single frame is enough: the nested call is gone from the stack, the old variable is cleared
  // and the switched-off flag is back on.
  Play("wait 1");
  EXPECT_EQ(GetCurrentScriptLabel(), "restart");
  EXPECT_EQ(ProcessStack().size(), 1);
  EXPECT_FALSE(HasVar("old"));
  EXPECT_TRUE(SystemFlags.load_allowed);
}

TEST_F(Scenes, ScriptsSwitchTheScreenAndQuit) {
  Start("function labels.top() _ChangeScreen() idle() _QuitGame(true) idle() end");
  Play("wait 1");
  EXPECT_FALSE(Windowed);
  // Runs on until the script's _QuitGame ends the loop.
  game.run();
  EXPECT_TRUE(ShuttingDown);
}

}  // namespace

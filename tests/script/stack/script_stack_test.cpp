/*
 * Drives the script stack with Lua files whose steps answer prepared commands, and compares the
 * trace of loads, jumps and steps. Start puts file a on the stack and fills the queue, RunScript
 * goes on stepping while commands come, and Trace reads the notes and empties them. Further tests
 * look up labels, provoke failures, and let scripts open screens or replace their own host while
 * they run.
 */
#include <lua.hpp>

#include "base/process/process_stack.h"
#include "platform/text/sjis.h"
#include "script/stack/scripts.h"
#include "script/support/script_test.h"
#include "script/variables/variables.h"

using testing::HasSubstr;

namespace {

/// Files "a" and "b", whose steps answer from one queue of commands and note every call in a trace.
class Labels : public ScriptTest {
 protected:
  Labels() {
    // `define` creates the three functions that the stack calls for a file. A loop function
    // answers the next command as up to three values: command, file and label. The bounds given to
    // unpack keep a nil file from cutting off the label, and an empty queue gives nils, which ends
    // the stepping.
    WriteScript("_global", R"(
      trace, commands = {}, {}
      function note(text) trace[#trace + 1] = text end
      function reload() note "reload" end
      function init() note "init" end
      function define(file)
        note("load:" .. file)
        _G["_" .. file .. "_exist_"] = function(label) return label == file .. "1" or 1 end
        _G["_" .. file .. "_jump_"] = function(label) note(file .. ">" .. label) end
        _G["_" .. file .. "_loop_"] = function(label)
          note(file .. "." .. label)
          local command = table.remove(commands, 1) or {}
          if command.before then command.before() end
          return unpack(command, 1, 3)
        end
      end)");
    WriteScript("a", "define 'a'");
    WriteScript("b", "define 'b'");
  }

  static void Start(std::string_view commands) {
    ASSERT_TRUE(ExecScript(ScriptPath("a"), "top"));
    // ExecScript has already loaded the file and jumped to its label. Those notes are dropped
    // here, so a trace begins with the first step.
    Lua(fmt::sprintf("trace, commands = {}, {%s}", commands));
  }

  static std::string Trace() { return Lua("local text = table.concat(trace, ' ') trace = {} return text"); }
};

struct Screen : CProcess {
  Screen() : CProcess("Screen") {}
};

TEST(ScriptStackEntry, FormsAnIdentifierFromTheBaseName) {
  // The folder and the last extension go, and characters that cannot stand in a Lua name become
  // underscores.
  EXPECT_EQ(ScriptStackEntry("G:\\script\\01-intro.v2.scb", "").identifier, "01_intro_v2");
  // 表 is two bytes in Shift-JIS and gives two underscores, while the single-byte ｱ stays.
  EXPECT_EQ(ScriptStackEntry("script\\表aｱ.scb"_sjis, "").identifier, "__aｱ"_sjis);
}

TEST_F(Labels, CommandsFollowEachOtherWithinOneStep) {
  // The first letter decides, so 'call' works like 'c'. A nil or empty file means the current one,
  // and an empty label repeats the current label, which is why `b>y b.y` appears twice. The return
  // jumps to `top` in a again before stepping it.
  Start("{'call', 'b', 'x'}, {'j', nil, 'y'}, {'e', '', ''}, {'r'}, {'c', '', 'z'}");
  EXPECT_TRUE(RunScript());
  EXPECT_EQ(Trace(), "a.top load:b b>x b.x b>y b.y b>y b.y a>top a.top a>z a.z");
  EXPECT_EQ(ProcessStack().size(), 2);
  EXPECT_EQ(GetCurrentScriptLabel(), "z");
  EXPECT_EQ(GetScriptFileFromTop(1), "a");
  EXPECT_EQ(GetScriptFileFromTop(2), std::nullopt);

  // The first return leaves z for top, the second leaves top, and both happen within one step.
  // After that there is no script to jump in.
  Lua("commands = {{'r'}, {'r'}}");
  EXPECT_TRUE(RunScript());
  EXPECT_TRUE(ProcessStack().empty());
  EXPECT_FALSE(JumpScript("top"));
  EXPECT_THAT(folder.log(), HasSubstr("error: JumpScript: script is not found. [top]"));
}

TEST_F(Labels, AReturnToAScreenLeavesTheLevelBelowAlone) {
  Start("{'r'}");
  StartProcess<Screen>();
  ASSERT_TRUE(CallScript(std::nullopt, "sub"));
  EXPECT_TRUE(RunScript());
  // The return uncovers the screen, so there is no `a>top` here, unlike a return to a script
  // level.
  EXPECT_EQ(Trace(), "a>sub a.sub");
  EXPECT_TRUE(IsTopProcess("Screen"));
}

TEST_F(Labels, AScreenOpenedInTheStepOfAJumpStays) {
  Start("");
  const lua_CFunction open_screen = [](lua_State*) { return StartProcess<Screen>(), 0; };
  lua_register(GetScriptState(), "open_screen", open_screen);
  // The screen opens before the step has answered its jump. The jump must still reach the script
  // beneath and not close the new top process.
  Lua("commands = {{'j', '', 'y', before = open_screen}}");
  EXPECT_TRUE(RunScript());
  EXPECT_EQ(Trace(), "a.top a>y a.y");
  ASSERT_EQ(ProcessStack().size(), 2);
  EXPECT_EQ(ProcessStack().front()->name, "Screen");
}

TEST_F(Labels, AFailureStopsTheSteppingUntilTheNextCallIntoLua) {
  const struct {
    // Numbers are refused as command and file, although Lua would readily turn them into text.
    std::string command, logged;
  } cases[] = {
      {"{'xyz'}", "result code error. x\r\nxyz\r\nScript call stack\r\n" + ScriptPath("a") + "[top]:\r\n"},
      {"{1}", "the result code is not a string."},
      {"{'c', 'b'}", "the label is not a string."},
      {"{'e', 1, 'x'}", "the file is not a string."},
      {"{'c', 'absent', 'x'}", "error: LoadScript: script is not found. " + ScriptPath("absent")},
      {"{before = error}", "calling function<_a_loop_> : SCRIPT RUNTIME ERROR"},
  };
  for (const auto& c : cases) {
    Start(c.command);
    EXPECT_FALSE(RunScript());
    // The second call fails without running anything, which is why the trace holds a single
    // `a.top`.
    EXPECT_FALSE(RunScript());
    EXPECT_EQ(Trace(), "a.top") << c.command;
    EXPECT_THAT(folder.log(), HasSubstr(c.logged));
    CallScriptFunction("reload");
    EXPECT_TRUE(RunScript());
  }
}

TEST_F(Labels, OnlyAChunkThatFailedRunsAgain) {
  Start("");
  WriteScript("c", "note 'c' assert(ready)");
  EXPECT_FALSE(LoadScript(ScriptPath("c")));
  Lua("ready = true");
  EXPECT_TRUE(LoadScript(ScriptPath("c")));
  EXPECT_TRUE(LoadScript(ScriptPath("c")));
  // The first run notes c and then fails its assert, the second succeeds, and the third call finds
  // the file loaded and does not run it.
  EXPECT_EQ(Trace(), "c c");
}

TEST_F(Labels, FindsLabels) {
  InitScript();
  // With nothing on the stack the answer is false, even though the file exists and has the label.
  EXPECT_FALSE(HasScriptLabel(ScriptPath("a"), "a1"));
  Start("");
  EXPECT_TRUE(HasScriptLabel(std::nullopt, "a1"));
  // The script answers 1 for a label it lacks, so just the boolean true may count as found.
  EXPECT_FALSE(HasScriptLabel(std::nullopt, "b1"));
  EXPECT_TRUE(HasScriptLabel(ScriptPath("A"), "a1"));
  EXPECT_TRUE(HasScriptLabel(ScriptPath("b"), "b1"));
  // Asking about b loads it, but "A" is recognised as the loaded a whatever the case of its name.
  EXPECT_EQ(Trace(), "load:b");
}

TEST_F(Labels, AnnouncesEachCommandOnce) {
  std::string events;
  ScriptStack stack([&](ScriptStack&, ScriptStackEvent event, bool) {
    events += std::to_string(static_cast<int>(event));
    return true;
  });
  stack.Lua().Initialize();
  // The files a and b call `define`, so `_global` has to be loaded before them.
  stack.Load(ScriptPath("_global"));
  stack.Lua().RunBuffer("commands = {{'c', 'b', 'x'}, {'j', '', 'y'}, {'r'}}", "test");
  stack.Exec(ScriptPath("a"), "top");
  stack.Step();
  // The event numbers run together in one text, which pins down their order and their count at
  // once.
  EXPECT_EQ(events, "40415425354");
}

TEST_F(Labels, ANewHostReloadsButKeepsTheGlobalVariables) {
  // Reading the trace is what starts the host here, and again after ReleaseScript. The second host
  // calls `reload` but not `init`.
  EXPECT_EQ(Trace(), "reload init");
  SetVar("a", 0);
  SetGlobalVar("a", 1);
  ReleaseScript();
  EXPECT_FALSE(HasVar("a"));
  EXPECT_EQ(GetGlobalVar("a"), 1);
  EXPECT_EQ(Trace(), "reload");
}

TEST_F(Labels, AScriptMayReplaceTheHostThatRunsIt) {
  // `load_game` releases the host while its function is still running, and the garbage collection
  // then works on that old Lua state, which must stay alive until the step is over. The jump to
  // `unheard` comes from the old host and must not reach the new stack, which stays at `loaded`.
  Start("{'j', '', 'unheard', before = function() load_game() collectgarbage() end}");
  lua_register(GetScriptState(), "load_game", [](lua_State*) {
    ReleaseScript();
    ReleaseAllProcesses();
    ExecScript(ScriptPath("b"), "loaded");
    return 0;
  });
  EXPECT_TRUE(RunScript());
  EXPECT_EQ(GetCurrentScriptLabel(), "loaded");
  EXPECT_EQ(ProcessStack().size(), 1);
}

TEST_F(Labels, AFrameInsideAScriptFunctionTakesNoStep) {
  // The nested RunScript comes while the step of `top` is unfinished. If it took a step, `a.top`
  // would be noted twice.
  Start("{before = function() run_dialog() end}");
  lua_register(GetScriptState(), "run_dialog", [](lua_State*) {
    RunScript();
    return 0;
  });
  EXPECT_TRUE(RunScript());
  EXPECT_EQ(Trace(), "a.top");
}

}  // namespace

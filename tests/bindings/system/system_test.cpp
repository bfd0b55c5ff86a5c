/*
 * Calls the script functions for variables, system flags, includes, the registry, screen sizes and
 * memories, and compares them with the C++ state behind them. The flag tests read the whole range
 * of flags after a change, so a side effect on another flag shows up as well as the change itself.
 */
#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "bindings/hooks.h"
#include "bindings/support/script_api_test.h"
#include "script/stack/scripts.h"
#include "script/state/system_flags.h"

using namespace bindings;

namespace {

class SystemFunctions : public ScriptApiTest {
 protected:
  static std::string FlagsThatAreOn() {
    // Runs one number past either end of 0 to 25. A flag that is off stores nil, which adds no
    // entry, so the list has no gaps and unpack returns it whole.
    return Lua("local on = {} for n = -1, 26 do on[#on + 1] = _GetSystemFlag(n) and n or nil end return unpack(on)");
  }
};

TEST_F(SystemFunctions, ReachBothStoresOfVariables) {
  // SetVar cuts toward zero, so -2.9 is kept as -2. The function initialized is there to show that
  // _InitVar calls it and passes its argument on.
  Lua("SetVar('n', -2.9) SetVarF('f', 0.25) SetGlobalVar('g', 3) function initialized(reset) was_reset = reset end");
  EXPECT_EQ(Eval("GetVar('n'), GetVarF('f'), HasVar('g'), GetGlobalVar('g'), HasGlobalVar('g')"),
            "-2 0.25 false 3 true");
  EXPECT_EQ(Lua("_InitVar(false) return HasVar('n'), HasGlobalVar('g'), was_reset"), "false true false");
  EXPECT_EQ(Lua("InitGlobalVar() return HasGlobalVar('g')"), "false");
}

TEST_F(SystemFunctions, EachFlagIsItsOwnAndResetsToHowItBegan) {
  EXPECT_EQ(FlagsThatAreOn(), "0 1 2 9");
  // _SetSystemFlag answers the value before the change: "true" for these four, which start on.
  for (const int n : {0, 1, 2, 9}) EXPECT_EQ(Eval(fmt::sprintf("_SetSystemFlag(%d, false)", n)), "true");
  for (const int n : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 24, 25}) {
    EXPECT_EQ(Eval(fmt::sprintf("_SetSystemFlag(%d, true)", n)), "false") << n;
    EXPECT_EQ(FlagsThatAreOn(), std::to_string(n));
    EXPECT_EQ(Eval(fmt::sprintf("_SetSystemFlag(%d, nil)", n)), "true") << n;
  }

  Lua("for n = -1, 26 do _SetSystemFlag(n, true) end");
  // Set in rising order, 3, 7, 14, 15 and 22 still end up off, 3 among them although it could be
  // turned on alone above.
  EXPECT_EQ(FlagsThatAreOn(), "0 1 2 4 5 6 8 9 10 11 12 13 16 17 18 19 20 21 23 24 25");
  EXPECT_TRUE(RedoFrameRequest);
  StrictWaitState = WaitState::Interruptible;
  ShuttingDown = true;
  MsgSkipLowCancel = 1;
  ResetSystemFlags();
  EXPECT_EQ(FlagsThatAreOn(), "0 1 2 7 9 10 15 22");
}

TEST_F(SystemFunctions, SomeFlagsActOnTheScene) {
  // The steps build on one another, so their order matters: turning 14 on brings 23 with it, and
  // turning 4 off takes 23 away again.
  const struct {
    const char *arguments, *answer, *flags;
  } steps[] = {
      {"14, true", "false", "0 1 2 9 14 23"}, {"23, true", "false", "0 1 2 9 14 23"},
      {"4, false", "false", "0 1 2 9 14"},    {"23, true", "false", "0 1 2 9 14 23"},
      {"8, false", "false", "0 1 2 9 14"},    {"5, true", "false", "0 1 2 5 9 14"},
      {"5, false", "true", "0 1 2 9 14"},     {"19, true", "false", "0 1 2 9 14 19"},
      {"19, true", "true", "0 1 2 9 14 19"},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(Eval(fmt::sprintf("_SetSystemFlag(%s)", step.arguments)), step.answer) << step.arguments;
    EXPECT_EQ(FlagsThatAreOn(), step.flags) << step.arguments;
  }
  EXPECT_EQ(Eval("_IsEffectSkip()"), "true");
}

TEST_F(SystemFunctions, ReachFilesSettingsAndTheScreen) {
  WriteScript("extra", "runs = (runs or 0) + 1");
  // A second include of the same file answers true without running it again, so runs stays 1.
  EXPECT_EQ(Eval("_include('extra'), _include('extra'), runs, _include('absent')"), "true true 1 false");
  // A ring of includes is refused where it closes, and each file still runs once.
  WriteScript("first", "order = (order or '') .. '1' second_ran = _include('second')");
  // The inner include of "first" closes the ring and answers false, while the outer two succeed.
  WriteScript("second", "order = order .. '2' again = _include('first')");
  EXPECT_EQ(Eval("_include('first'), order, again, second_ran"), "true 12 false true");
  EXPECT_THAT(folder.log(), testing::HasSubstr("error: LoadScript: script includes itself. "));
  EXPECT_EQ(Eval("_is_exist('script/extra.scb', 1), _is_exist('extra', 1), _is_exist('script/extra.scb', 5)"),
            "true false false");

  // The registry keeps whole numbers, so 2.5 becomes 2, and an absent value reads as 0.
  EXPECT_EQ(Lua("_setregistry('Clears', 2.5) return _getregistry('Clears'), _getregistry('Absent')"), "2 0");
  EXPECT_EQ(ReadRegistryDword("Clears", 0), 2);

  // The visual area keeps the 16:9 shape of the 1024 by 576 base: 1280 * 9 / 16 = 720, not the
  // full 1024.
  SetScreenSize({1280, 1024});
  EXPECT_EQ(
      Eval("_ClientWidth(), _ClientHeight(), _VisualWidth(), _VisualHeight(), _ClientWidthBase(), _ClientHeightBase()"),
      "1280 1024 1280 720 1024 576");

  // The message is logged as it stands, so its "%s" is not treated as a format.
  Lua("_DispDebugMsg('100%s')");
  EXPECT_THAT(folder.log(), testing::EndsWith("100%s\r\n"));
}

TEST_F(SystemFunctions, AnUnnamedMemoryIsTheCurrentFile) {
  std::string marked;
  // The hook refers to the local string above, so it must not be called once the test has ended.
  SetMeFlagHook = [&](std::string_view item, int value) { marked += fmt::sprintf("%s=%d ", item, value); };
  WriteScript("lake", "function _lake_jump_() _SetMemory('') _SetMemory('cg01') end");
  ExecScript(ScriptPath("lake"), "top");
  EXPECT_EQ(marked, "lake=1 cg01=1 ");
}

}  // namespace

#pragma once

#include "bindings/script_api.h"
#include "gamedata/script/user_data_global.h"
#include "script/stack/scripts.h"
#include "script/support/script_test.h"

/// A `ScriptTest` whose Lua state has the whole script interface.
///
///     EXPECT_EQ(Lua("SetVar('a', 2.9) return GetVar('a')"), "2");
class ScriptApiTest : public ScriptTest {
 protected:
  ScriptApiTest() {
    OpenScriptApiHook = OpenScriptApi;
    BindUserDataHook = BindUserDataFunction;
  }
};

/*
 * Trains a party member through Lua, saves, resets the scenario and loads, and compares what the
 * script reports about her at each stage.
 */
#include <lua.hpp>

#include "app/support/game_test.h"
#include "base/screen/window_messages.h"
#include "scenario/reset/reset_scenario.h"
#include "script/stack/scripts.h"

namespace {

TEST_F(GameTest, ThePartyOutlivesASaveAResetAndALoad) {
  StartNewGame();
  const auto run = [](const char* source) {
    lua_State* state = GetScriptState();
    EXPECT_EQ(luaL_dostring(state, source), 0) << lua_tostring(state, -1);
  };
  const auto report = [&] {
    // The script prints to the log, so the report is whatever the log gained during the call.
    const size_t before = folder.log().size();
    run(R"(local mira = user_data():unit(RACE_Mira)
           print(mira:get_level(), mira:get_exp(), mira:status().offensive.magical, #mira:skills(), #mira:items()))");
    return folder.log().substr(before);
  };
  run(R"(local mira, brass_wick = user_data():unit(RACE_Mira), 0x05000001
         user_data():add_item_count(brass_wick)
         assert(mira:add_exp(200) and mira:carry_item(brass_wick))
         _save("trained", "", false))");
  const std::string trained = report();
  Command(command_id::quick_save);

  ResetScenario();
  // Without this check, a reset that did nothing would let the last comparison pass.
  EXPECT_NE(report(), trained);
  Command(command_id::quick_load);
  EXPECT_EQ(report(), trained);
}

}  // namespace

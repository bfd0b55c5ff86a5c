#include <lua.hpp>

#include "app/support/game_test.h"
#include "gamedata/player/saved_user_data.h"
#include "scenario/reset/reset_scenario.h"
#include "script/stack/scripts.h"

namespace {

TEST_F(GameTest, ThePartyOutlivesASaveAResetAndALoad) {
  Play("");
  const auto run = [](const char* source) {
    lua_State* state = GetScriptState();
    EXPECT_EQ(luaL_dostring(state, source), 0) << lua_tostring(state, -1);
  };
  const auto report = [&] {
    const size_t before = folder.log().size();
    run(R"(local mira = user_data():unit(RACE_Mira)
           print(mira:get_level(), mira:get_exp(), mira:status().offensive.magical, #mira:skills(), #mira:items()))");
    return folder.log().substr(before);
  };
  run(R"(local mira, brass_wick = user_data():unit(RACE_Mira), 0x05000001
         user_data():add_item_count(brass_wick)
         assert(mira:add_exp(200) and mira:carry_item(brass_wick)))");
  const std::string trained = report();
  const platform::Bytes saved = velmo::save_user_data();

  ResetScenario();
  EXPECT_NE(report(), trained);
  ASSERT_TRUE(velmo::deserialize_user_data(saved));
  EXPECT_EQ(report(), trained);
}

}  // namespace

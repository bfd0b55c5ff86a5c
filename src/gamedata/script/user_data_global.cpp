/*
 * Each call of `user_data()` drops its arguments and asks for the player's data anew; the key
 * given to `register_once` marks a state that has the function.
 */
#include "gamedata/script/user_data_global.h"

#include <lua.hpp>

#include "gamedata/player/user_dat.h"
#include "vlib/lua/binding.h"
#include "vlib/lua/full_userdata.h"

namespace {

int PushUserData(lua_State* state) {
  lua_settop(state, 0);
  velmo::lua::push_shared(velmo::get_user_data(), state);
  return 1;
}

void RegisterUserData(lua_State* state) { lua_register(state, "user_data", PushUserData); }

}  // namespace

void BindUserDataFunction(lua_State* state) {
  velmo::lua::register_once(state, "_velmo::bind_to_global_for_lua", RegisterUserData);
}

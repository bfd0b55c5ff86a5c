#include "vlib/lua/stack.h"

#include <lua.hpp>

namespace velmo::lua {

stack_guard_t::stack_guard_t(lua_State* state) : state_(state), top_(lua_gettop(state)) {}

stack_guard_t::~stack_guard_t() { lua_settop(state_, top_); }

void with_stack_restored(lua_State* state, const std::function<void()>& body) {
  const int top = lua_gettop(state);
  try {
    body();
  } catch (void*) {  // Lua throws a pointer to a type of its own, and mends the stack itself.
    throw;
  } catch (...) {
    lua_settop(state, top);
    throw;
  }
  lua_settop(state, top);
}

int absolute_index(lua_State* state, int index) {
  return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(state) + index + 1 : index;
}

}  // namespace velmo::lua

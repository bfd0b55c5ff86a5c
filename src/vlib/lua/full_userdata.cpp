#include "vlib/lua/full_userdata.h"

#include <lua.hpp>
#include <utility>

#include "vlib/lua/stack.h"
#include "vlib/object/type_name.h"

namespace velmo::lua {
namespace {

using block_t = std::shared_ptr<full_userdata_t>;

// The registry maps each of our metatables to the address of this. A mark in the metatable itself would not do:
// scripts reach it through "__index", and could copy the mark.
char own_metatable_mark;

void mark_as_own(lua_State* state, int metatable) {
  lua_pushvalue(state, metatable);
  lua_pushlightuserdata(state, &own_metatable_mark);
  lua_rawset(state, LUA_REGISTRYINDEX);
}

/// Null unless the first argument was made by `push_shared`.
block_t* first_argument_block(lua_State* state) {
  const stack_guard_t guard(state);
  if (guard.top() == 0 || lua_type(state, 1) != LUA_TUSERDATA || lua_objlen(state, 1) != sizeof(block_t))
    return nullptr;
  if (!lua_getmetatable(state, 1)) return nullptr;
  lua_rawget(state, LUA_REGISTRYINDEX);
  return lua_touserdata(state, -1) == &own_metatable_mark ? static_cast<block_t*>(lua_touserdata(state, 1)) : nullptr;
}

/// Scripts can call this too, so it leaves a valid, empty block behind.
int collect(lua_State* state) {
  if (block_t* block = first_argument_block(state)) block->reset();
  lua_settop(state, 0);
  return 0;
}

void push_metatable(full_userdata_t& object, lua_State* state) {
  if (!luaL_newmetatable(state, type_name(typeid(object)).c_str())) return;
  const int metatable = lua_gettop(state);
  mark_as_own(state, metatable);
  lua_pushvalue(state, metatable);
  lua_setfield(state, metatable, "__index");
  lua_pushcfunction(state, collect);
  lua_setfield(state, metatable, "__gc");

  lua_pushvalue(state, metatable);
  const int methods = lua_gettop(state);
  object.register_methods(state, methods, metatable, methods);
  lua_settop(state, metatable);
}

}  // namespace

void push_shared(std::shared_ptr<full_userdata_t> object, lua_State* state) {
  if (!object) return lua_pushnil(state);
  block_t* const block = std::construct_at(static_cast<block_t*>(lua_newuserdata(state, sizeof(block_t))));
  push_metatable(*object, state);
  lua_setmetatable(state, -2);
  *block = std::move(object);  // Only now is there a "__gc" to release it.
}

void push_shared(full_userdata_t& object, lua_State* state) { push_shared(object.weak_from_this().lock(), state); }

std::shared_ptr<full_userdata_t> get_shared(lua_State* state) {
  if (lua_gettop(state) == 0) luaL_error(state, "no obejct. no augument.");
  const block_t* const block = first_argument_block(state);
  block_t object = block ? *block : nullptr;
  if (!object) luaL_error(state, "no obejct. no shared_ptr");
  lua_remove(state, 1);
  return object;
}

}  // namespace velmo::lua

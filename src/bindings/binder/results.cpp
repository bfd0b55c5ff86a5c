/*
 * Hands C++ values to Lua as single stack entries, behind plain functions that keep the tolua++
 * header out of the template code.
 */
#include "bindings/binder/results.h"

#include <tolua++.h>

namespace bindings {

void PushNil(lua_State* state) { lua_pushnil(state); }
void PushBoolean(lua_State* state, bool value) { lua_pushboolean(state, value); }
void PushNumber(lua_State* state, double value) { lua_pushnumber(state, value); }
void PushText(lua_State* state, std::string_view text) { lua_pushlstring(state, text.data(), text.size()); }

void PushCopy(lua_State* state, const void* object, size_t size, const char* type, Owner owner) {
  tolua_pushusertype(state, tolua_copy(state, const_cast<void*>(object), static_cast<unsigned>(size)), type);
  // The new userdata is on top, so its index is the stack's height. Without this registration Lua
  // would not free the copy.
  if (owner == Owner::Collector) tolua_register_gc(state, lua_gettop(state));
}

}  // namespace bindings

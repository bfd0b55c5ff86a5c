/*
 * Looks the name up among the Lua globals, takes it off the stack again, and calls it only if it
 * is a function.
 */
#include "frontend/flows/script_hooks.h"

#include <lua.hpp>

#include "script/stack/scripts.h"

void CallScriptHook(const std::string& function, const ScriptValues& arguments) {
  lua_State* state = GetScriptState();
  if (!state) return;
  lua_getglobal(state, function.c_str());
  const bool defined = lua_isfunction(state, -1);
  lua_pop(state, 1);
  if (defined) CallScriptFunction(function, arguments);
}

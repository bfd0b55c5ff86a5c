#pragma once

#include <functional>
#include <string_view>

struct lua_State;

namespace velmo::lua {

/// A copy of a text that a script function can return. The copies of the last 32 calls stay valid.
const char* persistent_cstr(std::string_view text);

/// Runs `bind` unless it has run in this state, which a mark in the global `key` tells. The stack is left as it was.
void register_once(lua_State* state, const char* key, const std::function<void(lua_State*)>& bind);

}  // namespace velmo::lua

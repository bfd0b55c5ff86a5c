#pragma once

#include <string>
#include <string_view>

struct lua_State;

/// The error value on top of the stack, followed by the call stack of `thread`, or of `state` when there is none.
std::string LuaTraceback(lua_State* state, lua_State* thread = nullptr);

/// One line for each level of `thread`, with the upvalues and locals whose names do not begin with an underscore.
/// `state` is the running thread, which does the work: one that has failed can call no function any more.
std::string DumpLuaCallStack(lua_State* state, lua_State* thread);

/// Makes a backslash of each slash, and of each slash with a backslash behind it.
std::string NormalizePathSeparators(std::string_view text);

#pragma once

#include <cstdint>
#include <string_view>

struct lua_State;

/// Failures since the last call into Lua began. While it is not 0 the script stack takes no step.
inline int32_t ScriptErrorCount = 0;

/// Logs and counts a failure. The log cuts a long text short.
void ReportScriptError(std::string_view context, std::string_view text);

/// The same for a Lua status, whose error value is on top of the stack.
void ReportScriptError(lua_State* state, int status, std::string_view context);

/*
 * Writes script failures to the log and counts them in `ScriptErrorCount`. The overload for a Lua
 * status makes its text from the status and the error value, and leaves the rest to the other.
 */
#include "script/host/script_error.h"

#include <lua.hpp>

#include "base/log/log.h"

namespace {

const char* StatusName(int status) {
  switch (status) {
    case LUA_ERRRUN: return "SCRIPT RUNTIME ERROR";
    case LUA_ERRSYNTAX: return "SCRIPT SYNTAX ERROR";
    case LUA_ERRMEM: return "SCRIPT MEMORY ERROR";
    case LUA_ERRFILE: return "SCRIPT FILE ERROR";
    default: return "";
  }
}

}  // namespace

void ReportScriptError(std::string_view context, std::string_view text) {
  LogPrintf("%s : %s : %s", "script\\LuaScript", context, text);
  ++ScriptErrorCount;
}

void ReportScriptError(lua_State* state, int status, std::string_view context) {
  // Null if the script raised something other than a string or number, such as a table.
  const char* message = lua_tostring(state, -1);
  ReportScriptError(context, fmt::sprintf("%s : %s", StatusName(status), message ? message : ""));
}

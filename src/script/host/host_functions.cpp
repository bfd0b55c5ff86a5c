/*
 * Implements functions that scripts call for log output, for resuming coroutines and for listing
 * names on disk. They follow Lua's convention for C functions: arguments are read from the stack,
 * results are left on top of it, and the return value says how many there are.
 */
#include "script/host/host_functions.h"

#include <lua.hpp>
#include <string>
#include <string_view>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "script/host/traceback.h"

namespace {

// The order of the tests matters. A coroutine that has not begun and one that has finished both
// have status 0 and no call level; only the function still waiting on the stack of the first tells
// them apart. One with a level and status 0 has itself resumed another.
const char* CoroutineStatus(lua_State* state, lua_State* thread) {
  if (thread == state) return "running";
  if (lua_status(thread) == LUA_YIELD) return "suspended";
  if (lua_status(thread) != 0) return "dead";
  if (lua_Debug level; lua_getstack(thread, 0, &level)) return "normal";
  return lua_gettop(thread) == 0 ? "dead" : "suspended";
}

int AnswerFailure(lua_State* state, const std::string& text) {
  lua_pushboolean(state, false);
  lua_pushlstring(state, text.data(), text.size());
  return 2;
}

int AnswerYieldedValues(lua_State* state, lua_State* thread) {
  const int count = lua_gettop(thread);
  if (!lua_checkstack(state, count + 1)) return luaL_error(state, "too many results to resume");
  lua_pushboolean(state, true);
  lua_xmove(thread, state, count);
  return count + 1;
}

// The last argument is the pattern, and those before it are ignored. Without arguments everything
// matches.
int AnswerNames(lua_State* state, bool folders) {
  const int last = lua_gettop(state);
  const std::string_view pattern = last == 0 ? "*" : luaL_checkstring(state, last);
  lua_newtable(state);
  int count = 0;
  for (const auto& entry : ListFiles(GetResourcePath(ResourceKey::Program, pattern))) {
    if (entry.is_hidden() || entry.is_folder() != folders) continue;
    lua_pushstring(state, entry.name.c_str());
    lua_rawseti(state, -2, ++count);
  }
  return 1;
}

}  // namespace

int PrintToLog(lua_State* state) {
  const int count = lua_gettop(state);
  std::string line;
  for (int index = 1; index <= count; ++index) {
    lua_getglobal(state, "tostring");
    lua_pushvalue(state, index);
    lua_call(state, 1, 1);
    if (index > 1) line += '\t';
    // Null when `tostring` answered neither a string nor a number. Such a value adds nothing but
    // its tab.
    if (const char* piece = lua_tostring(state, -1)) line += piece;
    lua_pop(state, 1);
  }
  WriteLogText(line + "\r\n");
  return 0;
}

int ResumeWithTraceback(lua_State* state) {
  lua_State* thread = lua_tothread(state, 1);
  luaL_argcheck(state, thread, 1, "coroutine expected");
  const int arguments = lua_gettop(state) - 1;
  if (!lua_checkstack(thread, arguments)) return luaL_error(state, "too many arguments to resume");
  // This must be asked before the arguments are moved, since they would make a finished
  // coroutine's stack look like that of a waiting one.
  if (const std::string_view status = CoroutineStatus(state, thread); status != "suspended") {
    return AnswerFailure(state, fmt::sprintf("cannot resume %s coroutine", status));
  }

  lua_xmove(state, thread, arguments);
  // Hands on the depth of nested C calls, so that coroutines resuming one another still run into
  // Lua's limit.
  lua_setlevel(state, thread);
  const int status = lua_resume(thread, arguments);
  if (status == 0 || status == LUA_YIELD) return AnswerYieldedValues(state, thread);
  // `LuaTraceback` expects the error value on `state`. The failed coroutine keeps its call levels,
  // which can therefore still be listed.
  lua_xmove(thread, state, 1);
  return AnswerFailure(state, LuaTraceback(state, thread));
}

int FindFileNames(lua_State* state) { return AnswerNames(state, false); }
int FindFolderNames(lua_State* state) { return AnswerNames(state, true); }

/*
 * Turns a Lua error into a readable report: the message, then a line for each call level with its
 * source, function and variables. `DumpLuaCallStack` walks the levels from the innermost outwards.
 * Values are read from the examined thread but moved to the running one before they are formatted.
 * When both are the same thread, the move changes nothing.
 */
#include "script/host/traceback.h"

#include <fmt/printf.h>

#include <lua.hpp>

#include "base/files/resource_path.h"
#include "platform/files/game_path.h"
#include "script/host/value_dump.h"
#include "vlib/lua/stack.h"

namespace {

/// No log line is longer, and a runaway recursion has thousands of levels.
constexpr size_t max_dump_size = 4096;

// Lua marks a chunk that comes from a file with "@". Other names are shown in quotes, and not
// taken for paths.
std::string SourceOf(const lua_Debug& level) {
  if (level.source[0] != '@') return fmt::sprintf("\"%s\"", level.short_src);
  const std::string path = NormalizePathSeparators(level.short_src);
  return platform::is_absolute(path) ? path : GetResourcePath(ResourceKey::Script, path);
}

/// Takes a variable's value off the stack of `thread`.
std::string DumpVariable(lua_State* state, lua_State* thread, std::string_view name) {
  lua_xmove(thread, state, 1);
  // Lua gives its internal variables names in parentheses, and the upvalues of C functions empty
  // ones. Hidden values are popped as well, or the level's function would no longer be on top for
  // the next upvalue.
  const bool hidden = name.empty() || name.front() == '(' || name.front() == '_';
  const std::string text = hidden ? "" : fmt::sprintf(" %s=%s", name, DumpLuaValue(state, -1, true));
  lua_pop(state, 1);
  return text;
}

/// The level's function is on top of the stack of `thread`.
std::string DumpLevel(lua_State* state, lua_State* thread, const lua_Debug& level) {
  std::string line = SourceOf(level);
  // The line is -1 where none is known, as in a C function.
  if (level.currentline != -1) line += fmt::sprintf("(%d)", level.currentline);
  line += ':';
  if (level.name && *level.name) line += fmt::sprintf(" %s()", level.name);
  for (int n = 1; const char* name = lua_getupvalue(thread, -1, n); ++n) line += DumpVariable(state, thread, name);
  for (int n = 1; const char* name = lua_getlocal(thread, &level, n); ++n) line += DumpVariable(state, thread, name);
  return line;
}

}  // namespace

std::string DumpLuaCallStack(lua_State* state, lua_State* thread) {
  constexpr int function_and_variable = 2;
  if (!lua_checkstack(state, function_and_variable) || !lua_checkstack(thread, function_and_variable)) return {};

  std::string text;
  lua_Debug level;
  // The size is tested between levels, so the last one may carry the text past the limit.
  for (int depth = 0; text.size() < max_dump_size && lua_getstack(thread, depth, &level); ++depth) {
    // Removes the function that the "f" below pushes, also when the level is skipped.
    const velmo::lua::stack_guard_t stack(thread);
    lua_getinfo(thread, "Slunf", &level);
    const std::string_view kind = level.what;
    // A "tail" level only marks calls whose frames are gone. C functions at the very top, such as
    // the message handler itself, say nothing about the script; further down they are listed.
    if (kind == "tail" || (kind == "C" && text.empty())) continue;
    if (!text.empty()) text += "\r\n";
    text += DumpLevel(state, thread, level);
  }
  return text;
}

std::string LuaTraceback(lua_State* state, lua_State* thread) {
  const std::string error =
      lua_isstring(state, -1) ? NormalizePathSeparators(lua_tostring(state, -1)) : "unknown error";
  return error + "\r\nLua call stack\r\n" + DumpLuaCallStack(state, thread ? thread : state);
}

// A slash is never the second byte of a character, so this may go byte by byte.
std::string NormalizePathSeparators(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    result += text.front() == '/' ? '\\' : text.front();
    // `a/\b` becomes `a\b`, but `a//b` keeps two separators.
    text.remove_prefix(text.starts_with("/\\") ? 2 : 1);
  }
  return result;
}

/*
 * Sets up a minimal script host for tests and runs snippets in it. Lua, Eval and ErrorOf share
 * RunSnippet, which starts the host if needed and gives back either the returned values as text or
 * the error.
 */
#include "script/support/script_test.h"

#include <lua.hpp>

#include "base/process/process_stack.h"
#include "script/stack/scripts.h"
#include "vlib/lua/stack.h"

namespace {

// Bears the name of the script process, so it can take that one's place on the process stack
// without stepping by itself.
struct IdleProcess : CProcess {
  IdleProcess() : CProcess(std::string(script_process_name)) {}
};

struct Outcome {
  std::string values;
  std::string error;
};

Outcome RunSnippet(std::string_view statements) {
  InitScript();
  // Held until the end, because the statements may release the script host while its Lua state is
  // still in use here.
  const auto kept_open = GetScriptStack();
  lua_State* state = GetScriptState();
  const velmo::lua::stack_guard_t stack(state);
  // The chunk is called just when it has loaded. Either failure leaves its message on top of the
  // stack.
  if (luaL_loadbuffer(state, statements.data(), statements.size(), "=test") || lua_pcall(state, 0, LUA_MULTRET, 0)) {
    return {.error = lua_isstring(state, -1) ? lua_tostring(state, -1) : "an error that is no text"};
  }
  std::string values;
  for (int index = stack.top() + 1; index <= lua_gettop(state); ++index) {
    lua_getglobal(state, "tostring");
    lua_pushvalue(state, index);
    lua_call(state, 1, 1);
    values.append(index > stack.top() + 1 ? " " : "").append(lua_tostring(state, -1));
    // The height must be back where it was, since the loop's end is read from it again on each
    // round.
    lua_pop(state, 1);
  }
  return {.values = values};
}

}  // namespace

ScriptTest::ScriptTest() {
  StartScriptProcessHook = [] { StartProcess<IdleProcess>(); };
  WriteScript("_global", "function reload() end function init() end function initialized() end");
}

ScriptTest::~ScriptTest() {
  ReleaseAllProcesses();
  ReleaseScript();
}

void ScriptTest::WriteScript(std::string_view name, std::string_view source) const {
  folder.write(ScriptPath(name), source);
}

std::string ScriptTest::Lua(std::string_view statements) {
  const Outcome outcome = RunSnippet(statements);
  EXPECT_EQ(outcome.error, "") << statements;
  return outcome.values;
}

std::string ScriptTest::Eval(std::string_view expressions) { return Lua(std::string("return ").append(expressions)); }

std::string ScriptTest::ErrorOf(std::string_view statements) { return RunSnippet(statements).error; }

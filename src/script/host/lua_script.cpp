/*
 * Runs Lua code for the program under protection, and turns its failures into log entries and
 * plain return values. `RunBuffer` and `CallFunction` each set up a `ProtectedCall`, push what is
 * to run above its message handler, and let it judge the outcome. Arguments go in through
 * `ValuePusher` and results come out through `ValueAt`. `Initialize` must have succeeded before
 * either can do anything.
 */
#include "script/host/lua_script.h"

#include <fmt/printf.h>

#include <lua.hpp>

#include "script/host/bit32.h"
#include "script/host/host_functions.h"
#include "script/host/script_error.h"
#include "script/host/traceback.h"
#include "vlib/lua/stack.h"

namespace {

// Lua runs this at the point of the error, before the stack is unwound, so the levels that led
// there can still be listed.
int HandleError(lua_State* state) {
  const std::string text = LuaTraceback(state);
  lua_pushlstring(state, text.data(), text.size());
  return 1;
}

struct ValuePusher {
  lua_State* state;

  void operator()(std::monostate) const { lua_pushnil(state); }
  void operator()(bool value) const { lua_pushboolean(state, value); }
  void operator()(double value) const { lua_pushnumber(state, value); }
  void operator()(const std::string& text) const { lua_pushlstring(state, text.data(), text.size()); }
};

// Goes by the actual type, because `lua_isnumber` would also accept the string "10". The length is
// passed along so that a text with zero bytes arrives whole.
ScriptValue ValueAt(lua_State* state, int index) {
  switch (lua_type(state, index)) {
    case LUA_TBOOLEAN: return lua_toboolean(state, index) != 0;
    case LUA_TNUMBER: return lua_tonumber(state, index);
    case LUA_TSTRING: return std::string(lua_tostring(state, index), lua_objlen(state, index));
    default: return {};
  }
}

/// The setting of one protected call: a clean error count, the message handler on the stack, and a state that stays
/// open whatever the script does to its owner.
class ProtectedCall {
 public:
  ProtectedCall(std::shared_ptr<lua_State> state, int values) : state_(std::move(state)), stack_(state_.get()) {
    constexpr int handler_and_function = 2;
    ScriptErrorCount = 0;
    lua_checkstack(state_.get(), handler_and_function + values);
    lua_pushcfunction(state_.get(), HandleError);
  }

  bool Succeeds(int status, std::string_view context) const {
    if (status != 0) ReportScriptError(state_.get(), status, context);
    return status == 0;
  }

  bool Run(int arguments, int results, std::string_view context) const {
    // The handler was pushed first, just above the old top, and needs an absolute index because
    // function and arguments lie over it. The count is tested as well: a function called by the
    // script may have reported a failure and still returned normally.
    return Succeeds(lua_pcall(state_.get(), arguments, results, stack_.top() + 1), context) && ScriptErrorCount == 0;
  }

 private:
  // Declared before the guard and so destroyed after it: the guard needs a state that is still
  // open.
  std::shared_ptr<lua_State> state_;
  velmo::lua::stack_guard_t stack_;
};

}  // namespace

bool LuaScript::Initialize() {
  ScriptErrorCount = 0;
  // Lets go of the old state first. If a call is still running in it, that call's own share keeps
  // it open until it returns.
  state_.reset();
  lua_State* state = luaL_newstate();
  if (!state) return false;
  state_.reset(state, lua_close);

  luaL_openlibs(state);
  lua_register(state, "print", PrintToLog);
  // Called for an error outside a protected call, with the message on the stack. Lua ends the
  // program afterwards.
  lua_atpanic(state, PrintToLog);
  OpenBit32(state);
  lua_register(state, "coroutine_resume", ResumeWithTraceback);
  OpenScriptApiHook(state);
  return ScriptErrorCount == 0;
}

bool LuaScript::RunBuffer(std::string_view source, const std::string& chunk_name) {
  if (!state_) return false;
  const ProtectedCall call(state_, 0);
  // Loading leaves the chunk on the stack as a function, which `Run` then calls. If loading fails,
  // the error message lies there instead and must not be called.
  return call.Succeeds(luaL_loadbuffer(State(), source.data(), source.size(), chunk_name.c_str()), "loading buffer") &&
         call.Run(0, 0, "executing buffer");
}

std::optional<ScriptValues> LuaScript::CallFunction(const std::string& name, const ScriptValues& arguments,
                                                    int wanted_results) {
  lua_State* state = State();
  if (!state) return std::nullopt;
  const int argument_count = static_cast<int>(arguments.size());
  // Has to come before the function is pushed, since the handler must lie below it. Arguments and
  // results are not on the stack together, so room for their sum is enough.
  const ProtectedCall call(state_, argument_count + wanted_results);
  const std::string context = fmt::sprintf("calling function<%s>", name);

  lua_getglobal(state, name.c_str());
  if (!lua_isfunction(state, -1)) {
    ReportScriptError(context, "the function not found.");
    return std::nullopt;
  }
  for (const ScriptValue& argument : arguments) std::visit(ValuePusher{state}, argument);
  if (!call.Run(argument_count, wanted_results, context)) return std::nullopt;

  ScriptValues results;
  // The results lie on top in order: for three, the first is at -3 and the last at -1. `lua_pcall`
  // has filled up absent ones with nil. For none, the list is empty but still counts as success.
  for (int index = -wanted_results; index < 0; ++index) results.push_back(ValueAt(state, index));
  return results;
}

void LuaScript::CollectGarbage() {
  if (state_) lua_gc(State(), LUA_GCCOLLECT, 0);
}

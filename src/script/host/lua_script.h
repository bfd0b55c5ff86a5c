#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/object/hook.h"

struct lua_State;

/// What passes between the program and a Lua function. A value of any other Lua type arrives as nil, the `monostate`.
using ScriptValue = std::variant<std::monostate, bool, double, std::string>;
using ScriptValues = std::vector<ScriptValue>;

/// Registers the script interface in a new state.
inline Hook<void(lua_State*)> OpenScriptApiHook;

/// Owns a Lua state, on the main thread. The game's own belongs to the script stack: see script/stack/scripts.h.
///
/// Each operation begins by clearing `ScriptErrorCount`. It logs a Lua error with the call stack, and succeeds only if
/// the count is still 0 at its end. A call may destroy this object: the state is then closed when the call returns.
class LuaScript {
 public:
  /// Makes a new state in place of the old, with the standard libraries, `bit32`, `coroutine_resume`, a `print` that
  /// writes to the log, and the script interface.
  bool Initialize();

  /// Null before `Initialize`.
  lua_State* State() const { return state_.get(); }

  bool RunBuffer(std::string_view source, const std::string& chunk_name);

  /// Calls a global function, and answers exactly `wanted_results` values, or nothing on failure.
  std::optional<ScriptValues> CallFunction(const std::string& name, const ScriptValues& arguments = {},
                                           int wanted_results = 0);

  void CollectGarbage();

 private:
  std::shared_ptr<lua_State> state_;
};

#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "script/host/lua_script.h"
#include "script/stack/script_stack_entry.h"

enum class ScriptStackEvent {
  // Each of these follows the command as a whole.
  Replaced = 0,
  Called = 1,
  Jumped = 2,

  MayContinue = 3,  ///< After a return. Only this one's answer counts: false ends the step.
  Pushed = 4,
  Popped = 5,
};

/// The labels under way, with the Lua state that runs them. For a file with the identifier X it calls three Lua
/// functions, each with a label: `_X_exist_`, `_X_jump_` when the label begins or is returned to, and `_X_loop_` for a
/// step. See docs/scripting.md. The game's own stack is reached through script/stack/scripts.h.
///
/// Scripts call back into the stack while it runs them, so paths and labels are taken by value.
class ScriptStack {
 public:
  using EventCallback = std::function<bool(ScriptStack&, ScriptStackEvent, bool succeeded)>;

  explicit ScriptStack(EventCallback on_event);

  LuaScript& Lua() { return lua_; }

  /// From the bottom up. The last is the current level.
  const std::vector<ScriptStackEntry>& Levels() const { return levels_; }

  /// Runs a file's chunk, unless it has run to its end before.
  bool Load(const std::string& path);

  /// Without a path, in the current level's file. Always false while the stack is empty.
  bool HasLabel(const std::optional<std::string>& path, std::string label);

  /// Begins a level above the current one. It stays there even if its label fails to start.
  bool Call(std::string path, std::string label);

  /// Begins a level in place of the current one, if there is one.
  bool Exec(std::string path, std::string label);

  /// `Exec` within the current level's file.
  bool Jump(std::string label);

  /// Runs the current level, and those it leads to, until one waits for the next frame.
  /// After a failure it does nothing until `ScriptErrorCount` has been cleared.
  bool Step();

  /// Makes a step that is under way the last, for a stack that its own script has released.
  void Abandon();

  /// Logs the levels from the top down.
  void Dump() const;

 private:
  enum class Outcome { Suspended, GoesOn, Failed };

  Outcome StepCurrentLevel();
  Outcome CarryOut(const std::string& code, const ScriptValue& file, const ScriptValue& label);
  Outcome Return();
  Outcome Reject(std::string_view what) const;

  void Pop();
  bool Notifying(ScriptStackEvent event, const std::function<bool()>& command);

  std::vector<ScriptStackEntry> levels_;
  std::set<std::string> loaded_paths_;
  std::set<std::string> loading_paths_;  ///< Whose chunks are running.
  LuaScript lua_;
  EventCallback on_event_;
  bool notify_ = true;
  bool stepping_ = false;
};

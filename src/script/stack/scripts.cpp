/*
 * Owns the one script stack and forwards the program's calls to it. ExecScript and CallScript
 * build it on demand through InitScript, while the other calls that need a stack answer false,
 * empty or zero without one. The stack reports back through OnScriptStackEvent, which ties its
 * levels to processes: a push starts one, a pop releases one, and a script goes on only while a
 * script process is on top.
 */
#include "script/stack/scripts.h"

#include <lua.hpp>
#include <utility>

#include "base/files/resource_path.h"
#include "base/process/process_stack.h"
#include "script/host/host_functions.h"
#include "script/state/scene_state.h"
#include "script/variables/variables.h"

namespace {

std::shared_ptr<ScriptStack> current_stack;
// Outlives the stack: one built after ReleaseScript calls "reload" but not "init", unless
// RestartScriptRun came in between.
bool is_first_stack = true;

bool OnScriptStackEvent(ScriptStack&, ScriptStackEvent event, bool /*succeeded*/) {
  if (event == ScriptStackEvent::MayContinue) return IsTopProcess(script_process_name);
  if (event == ScriptStackEvent::Pushed) StartScriptProcessHook();
  // The popped level's process is the top-most script process. A screen that its script opened in the same step lies
  // above it, and stays.
  if (event == ScriptStackEvent::Popped) {
    if (CProcess* level = FindProcessByName(script_process_name)) level->Release();
  }
  return true;
}

std::shared_ptr<ScriptStack> StackForNewLevel() {
  InitScript();
  ResetWheelAccumulator();
  return current_stack;
}

const ScriptStackEntry* LevelFromTop(size_t index) {
  // Levels run from bottom to top, so with three of them index 0 is the third and index 3 gives
  // null. Without a stack the depth is 0, and current_stack is not dereferenced.
  return index < GetScriptDepth() ? &current_stack->Levels().rbegin()[index] : nullptr;
}

}  // namespace

bool InitScript() {
  if (current_stack) return true;
  // The stack is published before anything runs in it, so a script function that calls InitScript
  // from "reload" returns at once instead of building a second one. The local pointer keeps it
  // alive if such a call releases it.
  const auto stack = current_stack = std::make_shared<ScriptStack>(OnScriptStackEvent);
  LuaScript& lua = stack->Lua();
  lua.Initialize();
  stack->Load(ScriptPath("_global"));
  if (lua_State* state = lua.State()) {
    lua_register(state, "_find_file", FindFileNames);
    lua_register(state, "_find_dir", FindFolderNames);
    BindUserDataHook(state);
  }
  // Called after the registrations above, so that "reload" and "init" can already use those
  // functions.
  lua.CallFunction("reload");
  if (std::exchange(is_first_stack, false)) lua.CallFunction("init");
  return true;
}

void RestartScriptRun() { is_first_stack = true; }

void ReleaseScript() {
  // current_stack is emptied first, so whatever runs during Abandon already finds no stack.
  if (const auto stack = std::exchange(current_stack, nullptr)) stack->Abandon();
  LocalVariables().clear();
}

std::shared_ptr<ScriptStack> GetScriptStack() { return current_stack; }

lua_State* GetScriptState() { return current_stack ? current_stack->Lua().State() : nullptr; }

std::string ScriptPath(std::string_view name) { return GetResourcePath(ResourceKey::Script, name); }

bool ExecScript(std::string path, std::string label) {
  return StackForNewLevel()->Exec(std::move(path), std::move(label));
}

bool CallScript(std::optional<std::string> path, std::string label) {
  const auto stack = StackForNewLevel();
  // A stack without levels has no current file to stay in. The stack has been created and the
  // wheel reset even when this fails.
  if (!path && stack->Levels().empty()) return false;
  return stack->Call(path ? *path : stack->Levels().back().path, std::move(label));
}

// Each of these holds the stack for the length of its call, since the script that it runs may release it.

bool LoadScript(const std::string& path) { return current_stack && GetScriptStack()->Load(path); }

bool JumpScript(std::string label) { return current_stack && GetScriptStack()->Jump(std::move(label)); }

bool RunScript() { return current_stack && GetScriptStack()->Step(); }

bool HasScriptLabel(const std::optional<std::string>& path, std::string label) {
  return current_stack && GetScriptStack()->HasLabel(path, std::move(label));
}

std::optional<ScriptValues> CallScriptFunction(const std::string& name, const ScriptValues& arguments,
                                               int wanted_results) {
  return current_stack ? GetScriptStack()->Lua().CallFunction(name, arguments, wanted_results) : std::nullopt;
}

void CollectScriptGarbage() {
  if (current_stack) GetScriptStack()->Lua().CollectGarbage();
}

size_t GetScriptDepth() { return current_stack ? current_stack->Levels().size() : 0; }

std::optional<std::string> GetCurrentScriptLabel() {
  const ScriptStackEntry* level = LevelFromTop(0);
  return level ? std::optional(level->label) : std::nullopt;
}

std::optional<std::string> GetScriptFileFromTop(size_t index) {
  const ScriptStackEntry* level = LevelFromTop(index);
  return level ? std::optional(level->base_name) : std::nullopt;
}

void DumpScriptStack() {
  if (current_stack) current_stack->Dump();
}

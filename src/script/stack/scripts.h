#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/object/hook.h"
#include "script/host/lua_script.h"
#include "script/stack/script_stack.h"

// The game's one script stack, for the main thread. Each of its levels has a process on the process stack.
//
//     ExecScript(ScriptPath("start"), "top");
//     CallScriptFunction("buy_voice");

inline constexpr std::string_view script_process_name = "Script";

/// Puts a new process of that name on top of the process stack. The script stack releases it with its level.
inline Hook<void()> StartScriptProcessHook;

/// Gives a new state the function `user_data`.
inline Hook<void(lua_State*)> BindUserDataHook;

/// Creates the stack unless it exists: loads "_global", calls "reload" and, once in a run of the program, "init".
bool InitScript();

/// Makes the next stack call "init" again, as the first of a run does. Start-up calls it, for a game that starts in
/// the process of another.
void RestartScriptRun();

/// Destroys the stack with its Lua state, and clears the local variables. The levels' processes stay.
/// A script that brings this about runs on until it yields, and is then heard no more.
void ReleaseScript();

/// Null while there is none. Hold it only for the length of a call.
std::shared_ptr<ScriptStack> GetScriptStack();

/// Null while there is no stack.
lua_State* GetScriptState();

/// The path of a file in the script folder.
std::string ScriptPath(std::string_view name);

// These two create the stack if need be. `CallScript` without a path stays in the current level's file.
bool ExecScript(std::string path, std::string label);
bool CallScript(std::optional<std::string> path, std::string label);

// The rest fail, or do nothing, while there is no stack.

bool LoadScript(const std::string& path);
bool JumpScript(std::string label);

/// One frame's step of the current level.
bool RunScript();

/// `ScriptStack::HasLabel`.
bool HasScriptLabel(const std::optional<std::string>& path, std::string label);

/// `LuaScript::CallFunction`.
std::optional<ScriptValues> CallScriptFunction(const std::string& name, const ScriptValues& arguments = {},
                                               int wanted_results = 0);

void CollectScriptGarbage();

size_t GetScriptDepth();
std::optional<std::string> GetCurrentScriptLabel();

/// The base name of a level's file. 0 is the current level.
std::optional<std::string> GetScriptFileFromTop(size_t index);

void DumpScriptStack();

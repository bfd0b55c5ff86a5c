#pragma once

struct lua_State;

// The Lua functions that the host itself provides.

/// `print`. It writes even while the log is switched off.
int PrintToLog(lua_State* state);

/// `coroutine_resume`: `coroutine.resume`, but a failure's text comes with the call stack of the coroutine.
int ResumeWithTraceback(lua_State* state);

// `_find_file` and `_find_dir`: the visible names on disk that match a pattern below the installation's folder.
int FindFileNames(lua_State* state);
int FindFolderNames(lua_State* state);

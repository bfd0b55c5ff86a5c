#pragma once

struct lua_State;

/// Registers every function, class and constant through which scripts drive the game.
void OpenScriptApi(lua_State* state);

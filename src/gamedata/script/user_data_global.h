#pragma once

struct lua_State;

/// Gives a Lua state the function `user_data()`, unless it has it. docs/formats/user-data.md lists what scripts can do
/// with its result.
void BindUserDataFunction(lua_State* state);

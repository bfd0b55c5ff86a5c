#pragma once

struct lua_State;

/// Creates the global table `bit32`. `bnot`, `extract` and `replace` give signed results, the others unsigned ones.
void OpenBit32(lua_State* state);

#pragma once

#include <string>

struct lua_State;

/// A value on the stack, as an error report shows it. With `expand` tables show their contents and objects their
/// `__tostring`. A table inside itself, or very deep in others, shows its address. "..." ends a very large table
/// or text.
std::string DumpLuaValue(lua_State* state, int index, bool expand);

#pragma once

#include <cstdint>
#include <lua.hpp>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

#include "gamedata/player/item_count.h"
#include "gamedata/player/unit_dat.h"
#include "gamedata/stats/stat_block.h"

/// How the values of the player's data pass between scripts and the program.
namespace velmo::lua {

/// A number that is required, one that may be left out, or the truth of any value.
/// Numbers beyond 32 bits stop at the ends of that range.
int32_t read(lua_State* state, int index, std::type_identity<int32_t>);
std::optional<int32_t> read(lua_State* state, int index, std::type_identity<std::optional<int32_t>>);
bool read(lua_State* state, int index, std::type_identity<bool>);

// Each pushes one value. Records become tables with their members' names.
void push(lua_State* state, bool flag);
void push(lua_State* state, int32_t number);
void push(lua_State* state, float number);
void push(lua_State* state, const vital_t& vital);
void push(lua_State* state, const stat_block_t& status);
void push(lua_State* state, const move_power_t& move);
void push(lua_State* state, const item_count_t& counts);
void push(lua_State* state, const unit_dat_ptr& unit);

template <class Value>
void push(lua_State* state, const std::vector<Value>& list) {
  lua_createtable(state, static_cast<int>(list.size()), 0);
  for (int index = 0; const Value& value : list) {
    push(state, value);
    lua_rawseti(state, -2, ++index);
  }
}

template <class Value>
void push(lua_State* state, const std::map<int32_t, Value>& by_id) {
  lua_createtable(state, 0, static_cast<int>(by_id.size()));
  for (const auto& [id, value] : by_id) {
    push(state, value);
    lua_rawseti(state, -2, id);
  }
}

}  // namespace velmo::lua

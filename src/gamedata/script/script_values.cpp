/*
 * Converts single values between the Lua stack and C++. Readers raise a Lua error for an unfit
 * number, and pushers leave exactly one value on the stack, which lets records be built from
 * nested pushes.
 */
#include "gamedata/script/script_values.h"

#include "platform/math/convert.h"
#include "vlib/lua/full_userdata.h"

namespace velmo::lua {
namespace {

/// Pushes a table, and fills it by chained calls.
class new_table_t {
 public:
  explicit new_table_t(lua_State* state) : state_(state) { lua_newtable(state); }

  new_table_t& with(const char* name, const auto& value) {
    push(state_, value);
    // The value lies on top and the table just below it, hence -2; setting the field pops the
    // value again.
    lua_setfield(state_, -2, name);
    return *this;
  }

 private:
  lua_State* state_;
};

}  // namespace

int32_t read(lua_State* state, int index, std::type_identity<int32_t>) {
  return math::saturate(luaL_checknumber(state, index));
}

std::optional<int32_t> read(lua_State* state, int index, std::type_identity<std::optional<int32_t>>) {
  // An explicit nil counts as left out, but another value that is not a number still raises an
  // error.
  if (lua_isnoneornil(state, index)) return std::nullopt;
  return read(state, index, std::type_identity<int32_t>());
}

// Lua's idea of truth applies: the number 0 is true, while nil and a missing argument are false.
bool read(lua_State* state, int index, std::type_identity<bool>) { return lua_toboolean(state, index); }

void push(lua_State* state, bool flag) { lua_pushboolean(state, flag); }

void push(lua_State* state, int32_t number) { lua_pushinteger(state, number); }

void push(lua_State* state, float number) { lua_pushnumber(state, number); }

void push(lua_State* state, const vital_t& vital) { new_table_t(state).with("hp", vital.hp).with("mp", vital.mp); }

void push(lua_State* state, const stat_block_t& status) {
  new_table_t(state).with("vital", status.vital());
  new_table_t(state).with("physical", status.physical).with("magical", status.magical);
  // The second table is still on top here and moves into the first, giving `vital` with hp and mp
  // beside `offensive` with physical and magical.
  lua_setfield(state, -2, "offensive");
}

void push(lua_State* state, const move_power_t& move) {
  new_table_t table(state);
  // For a flying unit `jump` holds the largest 32-bit number, so scripts should ask `fly` before
  // they use it.
  table.with("ground", move.ground).with("water", move.water).with("jump", move.jump).with("fly", move.flies());
}

void push(lua_State* state, const item_count_t& counts) {
  new_table_t(state).with("total", counts.total).with("stock", counts.stock).with("rental", counts.rental);
}

void push(lua_State* state, const unit_dat_ptr& unit) { push_shared(unit, state); }

}  // namespace velmo::lua

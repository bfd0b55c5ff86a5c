/*
 * Registers a record class with tolua and supplies the checks that the typed Class template relies
 * on. Accessors get their object from FieldOwner first, and setters then read the new value with
 * AssignedInteger. A failed check raises a Lua error instead of returning.
 */
#include "bindings/binder/class.h"

#include <tolua++.h>

#include "platform/math/convert.h"

namespace bindings {

// The default collector frees memory without running a destructor, which suits trivially copyable
// records.
ClassTable::ClassTable(Module& parent, const char* type)
    : Module(parent, type,
             [](lua_State* state, const char* name) { tolua_cclass(state, name, name, "", tolua_default_collect); }) {}

void* ClassTable::FieldOwner(lua_State* state, const char* type, const char* field) {
  tolua_Error unused;
  // The userdata test comes first because tolua would also accept nil.
  const bool is_object = lua_type(state, 1) == LUA_TUSERDATA && tolua_isusertype(state, 1, type, 0, &unused);
  void* object = is_object ? tolua_tousertype(state, 1, nullptr) : nullptr;
  if (!object) luaL_error(state, "invalid 'self' in accessing variable '%s'", field);
  return object;
}

int32_t ClassTable::AssignedInteger(lua_State* state) {
  // Slot 1 holds the object, slot 2 the value being assigned.
  constexpr int value = 2;
  if (tolua_Error error; !tolua_isnumber(state, value, 0, &error)) {
    tolua_error(state, "#vinvalid type in variable assignment.", &error);
  }
  return math::truncate(lua_tonumber(state, value));
}

int ClassTable::RefuseNilSelf(lua_State* state, const char* method) {
  // luaL_error never returns; the int result lets a caller end with a return statement.
  return luaL_error(state, "invalid 'self' in function '%s'", method);
}

}  // namespace bindings

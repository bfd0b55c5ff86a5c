#include "bindings/binder/module.h"

#include <tolua++.h>

#include <exception>
#include <memory>
#include <utility>

namespace bindings {
namespace {

using Body = std::function<int(lua_State*)>;

Body* BodyAt(lua_State* state, int index) { return static_cast<Body*>(lua_touserdata(state, index)); }

int RunBody(lua_State* state) try {
  return (*BodyAt(state, lua_upvalueindex(1)))(state);
} catch (const std::exception& error) {
  return luaL_error(state, "%s", error.what());
}

/// Leaves an empty body, since finalizers that run later may still call the function.
int DropBody(lua_State* state) {
  *BodyAt(state, 1) = nullptr;
  return 0;
}

/// Pushes a Lua function that owns the body.
void PushFunction(lua_State* state, Body body) {
  std::construct_at(static_cast<Body*>(lua_newuserdata(state, sizeof body)), std::move(body));
  if (luaL_newmetatable(state, "bindings::Body")) {
    lua_pushcfunction(state, DropBody);
    lua_setfield(state, -2, "__gc");
  }
  lua_setmetatable(state, -2);
  lua_pushcclosure(state, RunBody, 1);
}

/// Pushes the table of that name in the table on top of the stack, where it is created if need be.
void PushInnerTable(lua_State* state, const char* name) {
  lua_pushstring(state, name);
  lua_rawget(state, -2);
  if (lua_istable(state, -1)) return;
  lua_pop(state, 1);
  lua_newtable(state);
  lua_pushstring(state, name);
  lua_pushvalue(state, -2);
  lua_rawset(state, -4);
}

}  // namespace

Module::Module(lua_State* state) : state_(state) {
  tolua_module(state_, nullptr, true);
  tolua_beginmodule(state_, nullptr);
}

Module::Module(Module& parent, const char* name)
    : Module(parent, name, [](lua_State* state, const char* name) { tolua_module(state, name, false); }) {}

Module::Module(Module& parent, const char* name, void create(lua_State*, const char*)) : state_(parent.state_) {
  create(state_, name);
  tolua_beginmodule(state_, name);
}

Module::~Module() { tolua_endmodule(state_); }

void Module::Constants(std::span<const Constant> constants) {
  for (const auto& [name, value] : constants) tolua_constant(state_, name, value);
}

void Module::Add(const char* name, Body body) {
  lua_pushstring(state_, name);
  PushFunction(state_, std::move(body));
  lua_rawset(state_, -3);
}

void Module::AddAccessor(const char* table, const char* name, Body body) {
  PushInnerTable(state_, table);
  Add(name, std::move(body));
  lua_pop(state_, 1);
}

}  // namespace bindings

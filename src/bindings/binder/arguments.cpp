/*
 * Reads a Lua call's arguments in order, turning each into a C++ value or raising a Lua error.
 * Each read first moves taken_ on by one, which gives both the stack slot and the argument number
 * reported in errors. Finish belongs after the last read.
 */
#include "bindings/binder/arguments.h"

#include <fmt/printf.h>
#include <tolua++.h>

namespace bindings {

void Arguments::Require(bool fits, int index, const char* expected) const {
  if (fits) return;
  tolua_Error error{.index = index, .array = 0, .type = expected};
  // This call does not return, so nothing after a failed Require runs.
  tolua_error(state_, fmt::sprintf("#ferror in function '%s'.", title_).c_str(), &error);
}

double Arguments::Take(As<double>) {
  const int index = ++taken_;
  Require(lua_isnumber(state_, index), index, "number");
  return lua_tonumber(state_, index);
}

bool Arguments::Take(As<bool>) {
  const int index = ++taken_;
  // An explicit nil reads as false, but a missing argument is neither boolean nor nil and is
  // refused.
  Require(lua_isboolean(state_, index) || lua_isnil(state_, index), index, "boolean");
  return lua_toboolean(state_, index);
}

const char* Arguments::Take(As<const char*>) {
  const int index = ++taken_;
  Require(lua_isstring(state_, index) || lua_isnil(state_, index), index, "string");
  // The text belongs to Lua and is sure to last only while the argument is on the stack. A number
  // is converted in place.
  return lua_tostring(state_, index);
}

std::string_view Arguments::Take(As<std::string_view>) {
  const char* text = Take<const char*>();
  return text ? text : "";
}

const void* Arguments::TakeObject(const char* type, bool nil_allowed) {
  const int index = ++taken_;
  const std::string expected = fmt::sprintf("const %s", type);
  tolua_Error unused;
  // tolua itself accepts nil for any user type, so nil is judged first. The const name also admits
  // objects that are not const.
  const bool fits =
      lua_isnil(state_, index) ? nil_allowed : tolua_isusertype(state_, index, expected.c_str(), 0, &unused);
  Require(fits, index, expected.c_str());
  return lua_isnil(state_, index) ? nullptr : tolua_tousertype(state_, index, nullptr);
}

void Arguments::TakeClassTable(const char* type) {
  const int index = ++taken_;
  tolua_Error unused;
  Require(lua_istable(state_, index) && tolua_isusertable(state_, index, type, 0, &unused), index, type);
}

bool Arguments::AtEnd() const { return taken_ >= lua_gettop(state_); }

// With three arguments passed and two taken, the error points at argument 3.
void Arguments::Finish() const { Require(AtEnd(), taken_ + 1, "[no object]"); }

}  // namespace bindings

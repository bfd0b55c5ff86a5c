/*
 * Turns C++ functions into Lua functions whose first C++ parameter is the object they are called
 * on. The `add` overloads take the signature apart and hand it to `add_function`, which stores the
 * pointer in a closure. When a script calls that closure, `call` fetches the pointer, the object
 * and the arguments, runs the function and pushes its result.
 */
#pragma once

#include <exception>
#include <lua.hpp>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "gamedata/script/script_values.h"
#include "vlib/lua/full_userdata.h"
#include "vlib/object/type_name.h"

namespace velmo::lua {

/// Gives scripts the methods of a class. The types of a function say how its arguments are read and its result pushed.
///
///     method_table_t<unit_dat_t> table(state, methods);
///     table.add("set_exp", &unit_dat_t::set_exp);
///     table.add("element", [](unit_dat_t& unit) { return unit.race_record().element; });
template <class Object>
class method_table_t {
 public:
  // The index must be absolute: `add_function` pushes the closure before it sets the field, which
  // would shift what a negative index refers to.
  method_table_t(lua_State* state, int index) : state_(state), index_(index) {}

  template <class Result, class... Arguments>
  void add(const char* name, Result (Object::*member)(Arguments...)) {
    add_function<Arguments...>(name, member);
  }

  template <class Result, class... Arguments>
  void add(const char* name, Result (Object::*member)(Arguments...) const) {
    add_function<Arguments...>(name, member);
  }

  template <class Result, class... Arguments>
  void add(const char* name, Result (*function)(Object&, Arguments...)) {
    add_function<Arguments...>(name, function);
  }

  template <class Lambda>
  requires std::is_class_v<Lambda>
  void add(const char* name, Lambda lambda) { add(name, +lambda); }

 private:
  /// The function's address travels as the upvalue of the Lua function.
  template <class... Arguments, class Function>
  void add_function(const char* name, Function function) {
    // The pointer is copied into a block of Lua's own memory because a pointer to a member
    // function can be larger than the `void*` of a light userdata.
    std::construct_at(static_cast<Function*>(lua_newuserdata(state_, sizeof function)), function);
    lua_pushcclosure(state_, call<Function, Arguments...>, 1);
    lua_setfield(state_, index_, name);
  }

  template <class Function, class... Arguments>
  static int call(lua_State* state) try {
    const Function function = *static_cast<Function*>(lua_touserdata(state, lua_upvalueindex(1)));
    const std::shared_ptr<Object> object = take_object(state);
    const auto arguments = read_arguments<Arguments...>(state, *object, std::index_sequence_for<Arguments...>());
    // The arguments are already read, so the stack can be emptied; the count returned at the end
    // then covers results alone. The local shared pointer keeps the object alive meanwhile.
    lua_settop(state, 0);
    if constexpr (std::is_void_v<decltype(std::apply(function, arguments))>) {
      std::apply(function, arguments);
    } else {
      push(state, std::apply(function, arguments));
    }
    return lua_gettop(state);
  } catch (const std::exception& error) {
    return luaL_error(state, "exception. %s", error.what());
  } catch (void*) {  // A Lua error on its way.
    throw;
  } catch (...) {
    return luaL_error(state, "exception.");
  }

  template <class... Arguments, size_t... Places>
  static std::tuple<Object&, Arguments...> read_arguments([[maybe_unused]] lua_State* state, Object& object,
                                                          std::index_sequence<Places...>) {
    // The braces make the reads run from left to right. The object goes in by reference, so the
    // function changes the script's object and not a copy.
    return {object, read(state, Places + 1, std::type_identity<Arguments>())...};
  }

  static std::shared_ptr<Object> take_object(lua_State* state) {
    const std::shared_ptr<full_userdata_t> any = get_shared(state);
    // The dynamic cast lets methods added for a base class work on objects of a derived one.
    const std::shared_ptr<Object> object = std::dynamic_pointer_cast<Object>(any);
    if (!object) {
      const full_userdata_t& found = *any;
      // This call does not return, so a null object does not reach the function.
      luaL_error(state, "no obejct. type mismatch. %s != %s", type_name(typeid(Object)).c_str(),
                 type_name(typeid(found)).c_str());
    }
    return object;
  }

  lua_State* state_;
  int index_;
};

}  // namespace velmo::lua

/*
 * Turns the result of a bound function into one Lua value. `Push` chooses the conversion from the
 * C++ type at compile time and passes the value to a plain function, so a type that fits no branch
 * fails to compile.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "bindings/binder/arguments.h"

struct lua_State;

namespace bindings {

/// A result that scripts can hold but not look into.
struct BOOL {
  static constexpr const char* script_type = "BOOL";
  int32_t value = 0;
};

// Says whether Lua's collector frees a copied object or the copy is left unregistered.
enum class Owner { Collector, Script };

void PushNil(lua_State* state);
void PushBoolean(lua_State* state, bool value);
void PushNumber(lua_State* state, double value);
void PushText(lua_State* state, std::string_view text);
void PushCopy(lua_State* state, const void* object, size_t size, const char* type, Owner owner);

// The order of the branches matters: `bool` is arithmetic too, and a `const char*` may be null,
// which a string view can't be built from.
template <class T>
void Push(lua_State* state, const T& value) {
  if constexpr (std::same_as<T, bool>) {
    PushBoolean(state, value);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    PushNumber(state, static_cast<double>(value));
  } else if constexpr (ScriptObject<T>) {
    PushCopy(state, &value, sizeof value, T::script_type, Owner::Collector);
  } else if constexpr (std::same_as<T, const char*>) {
    value ? PushText(state, value) : PushNil(state);
  } else if constexpr (std::convertible_to<T, std::string_view>) {
    PushText(state, value);
  } else {
    // What remains is an optional, whose content goes through `Push` again by its own type.
    value.has_value() ? Push(state, *value) : PushNil(state);
  }
}

}  // namespace bindings

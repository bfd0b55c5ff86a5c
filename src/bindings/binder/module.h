#pragma once

#include <functional>
#include <span>
#include <tuple>
#include <type_traits>

#include "bindings/binder/arguments.h"
#include "bindings/binder/results.h"

namespace bindings {

struct Constant {
  const char* name;
  double value;
};

/// A Lua table that is being filled. A binding is one line, and its C++ signature says what scripts must pass:
///
///     module.Function("GetVar", GetVar);
///     module.Function("_IsFullScreen", [] { return !Windowed; });
///
/// | parameter | accepts |
/// |---|---|
/// | `double`, `float`, `int32_t`, `uint32_t`, an enum | a number or a numeric string; integers are cut towards zero |
/// | `bool` | a boolean, or nil for false |
/// | `std::string_view`, `std::string` | a string, a number, or nil for the empty text |
/// | `const char*` | the same, but nil is null |
/// | a `ScriptObject` | an object of its class |
/// | `std::array<T, N>` | N arguments |
/// | `std::optional<T>` | a last argument that may be left out; no other may |
///
/// Results take the same types, with nil for null and `nullopt`. A C++ exception becomes a Lua error.
class Module {
 public:
  /// The global table, which may hold variables.
  explicit Module(lua_State* state);

  /// A new table in another.
  Module(Module& parent, const char* name);

  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  /// Takes a function, or a lambda without captures.
  template <class Callable>
  void Function(const char* name, Callable function) {
    Bind(name, +function);
  }

  void Constants(std::span<const Constant> constants);

  /// A value that is fetched whenever a script reads it.
  template <class Callable>
  void Variable(const char* name, Callable getter) {
    AddAccessor(getters, name, [getter](lua_State* state) { return Answer(state, getter, std::tuple()); });
  }

 protected:
  /// Does the work of a call, and answers how many results it has pushed.
  using Body = std::function<int(lua_State*)>;

  // The tables in which the run time looks for a module's variables and a class's fields.
  static constexpr const char* getters = ".get";
  static constexpr const char* setters = ".set";

  /// For a table that `create` stores in the parent.
  Module(Module& parent, const char* name, void create(lua_State*, const char* name));

  void Add(const char* name, Body body);
  void AddAccessor(const char* table, const char* name, Body body);

  template <class... Parameters>
  static auto TakeAll(Arguments& arguments) {
    std::tuple<std::remove_cvref_t<Parameters>...> values{arguments.Take<std::remove_cvref_t<Parameters>>()...};
    arguments.Finish();
    return values;
  }

  template <class Callable, class Values>
  static int Answer(lua_State* state, Callable function, const Values& values) {
    if constexpr (std::is_void_v<decltype(std::apply(function, values))>) {
      std::apply(function, values);
      return 0;
    } else {
      Push(state, std::apply(function, values));
      return 1;
    }
  }

 private:
  template <class Result, class... Parameters>
  void Bind(const char* name, Result (*function)(Parameters...)) {
    Add(name, [name, function](lua_State* state) {
      Arguments arguments(state, name);
      return Answer(state, function, TakeAll<Parameters...>(arguments));
    });
  }

  lua_State* state_;
};

}  // namespace bindings

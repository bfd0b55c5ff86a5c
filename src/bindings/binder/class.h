#pragma once

#include <cstdint>
#include <tuple>

#include "bindings/binder/module.h"

namespace bindings {

/// The part of `Class` that does not depend on the record's type.
class ClassTable : public Module {
 protected:
  ClassTable(Module& parent, const char* type);

  /// The object whose field is being read or written. Raises a Lua error when there is none.
  static void* FieldOwner(lua_State* state, const char* type, const char* field);
  static int32_t AssignedInteger(lua_State* state);
  static int RefuseNilSelf(lua_State* state, const char* method);
};

/// The table of a class whose objects are copies of a plain record. While it lives, add nothing to its parent.
///
///     Class<ITEMSTOCK> item_stock(module);
///     item_stock.Field("total", &ITEMSTOCK::total);
template <ScriptObject T>
class Class : public ClassTable {
 public:
  explicit Class(Module& parent) : ClassTable(parent, T::script_type) {}

  /// `T:new()`, which is never collected, and `T:new_local()` and `T()`, which are.
  void Constructors() {
    Constructor("new", Owner::Script);
    Constructor("new_local", Owner::Collector);
    Constructor(".call", Owner::Collector);
  }

  void Field(const char* name, int32_t T::*field) {
    const auto value = [=](lua_State* state) -> int32_t& {
      return static_cast<T*>(FieldOwner(state, T::script_type, name))->*field;
    };
    AddAccessor(getters, name, [=](lua_State* state) { return Answer(state, value, std::tuple(state)); });
    AddAccessor(setters, name, [=](lua_State* state) {
      int32_t& target = value(state);
      target = AssignedInteger(state);
      return 0;
    });
  }

  /// Takes a function whose first parameter is the object. An operator has a name such as ".add", and goes by its
  /// `alias` when the object is nil.
  template <class Result, class... Parameters>
  void Method(const char* name, Result (*method)(const T&, Parameters...), const char* alias = nullptr) {
    Add(name, [=](lua_State* state) {
      Arguments arguments(state, name);
      const T* self = arguments.TakeObjectOrNil<T>();
      const auto values = TakeAll<Parameters...>(arguments);
      if (!self) return RefuseNilSelf(state, alias ? alias : name);
      return Answer(state, method, std::tuple_cat(std::tuple(*self), values));
    });
  }

 private:
  void Constructor(const char* name, Owner owner) {
    Add(name, [owner](lua_State* state) {
      Arguments arguments(state, "new");
      arguments.TakeClassTable(T::script_type);
      arguments.Finish();
      const T object{};
      PushCopy(state, &object, sizeof object, T::script_type, owner);
      return 1;
    });
  }
};

}  // namespace bindings

#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/math/convert.h"

struct lua_State;

namespace bindings {

/// A plain record that scripts hold as an object of the class `T::script_type`.
template <class T>
concept ScriptObject = std::is_trivially_copyable_v<T> && std::convertible_to<decltype(T::script_type), const char*>;

/// The arguments of one call from Lua, taken from the first to the last. Whatever does not fit raises a Lua error.
class Arguments {
 public:
  /// Errors name the function as `title`.
  Arguments(lua_State* state, const char* title) : state_(state), title_(title) {}

  template <class T>
  T Take() {
    return Take(std::type_identity<T>());
  }

  /// Null for nil.
  template <ScriptObject T>
  const T* TakeObjectOrNil() {
    return static_cast<const T*>(TakeObject(T::script_type, true));
  }

  void TakeClassTable(const char* type);

  /// Refuses an argument that nobody has taken.
  void Finish() const;

 private:
  template <class T>
  using As = std::type_identity<T>;

  double Take(As<double>);
  float Take(As<float>) { return static_cast<float>(Take<double>()); }
  int32_t Take(As<int32_t>) { return math::truncate(Take<double>()); }
  uint32_t Take(As<uint32_t>) { return math::truncate_unsigned(Take<double>()); }
  bool Take(As<bool>);
  const char* Take(As<const char*>);
  std::string_view Take(As<std::string_view>);
  std::string Take(As<std::string>) { return std::string(Take<std::string_view>()); }

  template <class T>
  requires std::is_enum_v<T> T Take(As<T>) { return static_cast<T>(Take<std::underlying_type_t<T>>()); }

  template <ScriptObject T>
  T Take(As<T>) {
    return *static_cast<const T*>(TakeObject(T::script_type, false));
  }

  template <class T>
  std::optional<T> Take(As<std::optional<T>>) {
    return AtEnd() ? std::nullopt : std::optional(Take<T>());
  }

  template <class T, size_t Count>
  std::array<T, Count> Take(As<std::array<T, Count>>) {
    std::array<T, Count> values;
    for (T& value : values) value = Take<T>();
    return values;
  }

  const void* TakeObject(const char* type, bool nil_allowed);
  bool AtEnd() const;
  void Require(bool fits, int index, const char* expected) const;

  lua_State* state_;
  const char* title_;
  int taken_ = 0;
};

}  // namespace bindings

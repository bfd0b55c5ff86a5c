#pragma once

#include <memory>

struct lua_State;

namespace velmo::lua {

/// An object that scripts can hold and call methods on. Each script value for it owns one shared reference.
class full_userdata_t : public std::enable_shared_from_this<full_userdata_t> {
 public:
  virtual ~full_userdata_t() = default;

  /// Stores the class's functions in the table at the stack index `methods`. It runs once for each class and Lua
  /// state, when the first object is pushed. `top` is the top of the stack at the call.
  virtual void register_methods(lua_State* state, int methods, int metatable, int top) = 0;
};

// These push one value: the object, or nil when there is none or nobody owns it any more.
void push_shared(std::shared_ptr<full_userdata_t> object, lua_State* state);
void push_shared(full_userdata_t& object, lua_State* state);

/// Takes the object of a method call off the stack, so that the method's own arguments start at 1.
/// Raises a Lua error when the first argument is anything else.
std::shared_ptr<full_userdata_t> get_shared(lua_State* state);

}  // namespace velmo::lua

#pragma once

#include <functional>

struct lua_State;

namespace velmo::lua {

/// Puts the top of the Lua stack back at the end of the scope. A Lua error keeps its message on top of the stack while
/// it travels, so where one may pass use `with_stack_restored`.
class stack_guard_t {
 public:
  explicit stack_guard_t(lua_State* state);
  ~stack_guard_t();
  stack_guard_t(const stack_guard_t&) = delete;
  stack_guard_t& operator=(const stack_guard_t&) = delete;

  int top() const { return top_; }

 private:
  lua_State* state_;
  int top_;
};

/// Runs a function and puts the top of the stack back, also after an exception other than a Lua error.
void with_stack_restored(lua_State* state, const std::function<void()>& body);

/// An index that goes on naming the same value when more is pushed.
int absolute_index(lua_State* state, int index);

}  // namespace velmo::lua

/*
 * Helps bind functions to Lua, with short-lived copies of texts and a registration that runs once
 * in a state.
 */
#include "vlib/lua/binding.h"

#include <array>
#include <lua.hpp>
#include <string>

#include "vlib/lua/stack.h"
#include "vlib/thread/critical_section.h"

namespace velmo::lua {

const char* persistent_cstr(std::string_view text) {
  static critical_section_t section;
  static std::array<std::string, 32> ring;
  static size_t calls = 0;

  if (text.empty()) return "";
  const scoped_lock_t lock(section);
  // The 33rd call takes the first slot again and overwrites its text. Empty texts use no slot.
  return ring[calls++ % ring.size()].assign(text).c_str();
}

void register_once(lua_State* state, const char* key, const std::function<void(lua_State*)>& bind) {
  static char mark;

  if (!state) return;
  with_stack_restored(state, [&] {
    lua_getglobal(state, key);
    if (lua_touserdata(state, -1) == &mark) return;
    lua_pop(state, 1);
    lua_pushlightuserdata(state, &mark);
    // The mark is set before bind runs, so a nested call for the same key does nothing.
    lua_setglobal(state, key);
    bind(state);
  });
}

}  // namespace velmo::lua

/*
 * Writes a Lua value as text for error reports, within limits on size and depth. `Write` sends
 * tables and userdata to writers of their own and everything else to `PlainValue`. Those writers
 * go through `Expand`, which decides whether contents are shown, and come back to `Write` for
 * nested values. The text grows in one shared buffer, whose size tells them when to stop.
 */
#include "script/host/value_dump.h"

#include <fmt/printf.h>

#include <cstdint>
#include <lua.hpp>
#include <set>
#include <string_view>
#include <utility>

#include "platform/text/sjis.h"
#include "vlib/lua/stack.h"

namespace {

// These leave room in the report for the other variables.
constexpr size_t max_expanded_size = 1024;
constexpr size_t max_expanded_depth = 16;

class ValueDump {
 public:
  ValueDump(lua_State* state, bool expand) : state_(state), expand_(expand) {}

  // Moves the text out, so a `ValueDump` serves for one value.
  std::string Of(int index) && {
    Write(index);
    return std::move(text_);
  }

 private:
  void Write(int relative_index) {
    // A relative index would point elsewhere as soon as something more is pushed.
    const int index = velmo::lua::absolute_index(state_, relative_index);
    const int type = lua_type(state_, index);
    if (type == LUA_TTABLE) return WriteTable(index);
    if (type == LUA_TUSERDATA) return WriteUserdata(index);
    text_ += PlainValue(index);
  }

  std::string PlainValue(int index) const {
    switch (lua_type(state_, index)) {
      case LUA_TNONE: return "none";
      case LUA_TNIL: return "nil";
      case LUA_TBOOLEAN: return lua_toboolean(state_, index) ? "true" : "false";
      case LUA_TLIGHTUSERDATA: return "<" + Address(index) + ">";
      case LUA_TNUMBER: return fmt::sprintf("%g", lua_tonumber(state_, index));
      case LUA_TSTRING: return '"' + TextAt(index) + '"';
      case LUA_TFUNCTION: return "fun(" + Address(index) + ")";
      case LUA_TTHREAD: return "co(" + Address(index) + ")";
      default: return "unknown";
    }
  }

  // The limit applies to each text by itself. A long string that begins shortly before `Full`
  // turns true can thus carry the whole beyond `max_expanded_size`.
  std::string TextAt(int index) const {
    const std::string_view text = lua_tostring(state_, index);
    const std::string_view shown = sjis::truncate(text, max_expanded_size);
    return std::string(shown) + (shown.size() < text.size() ? "..." : "");
  }

  std::string Address(int index) const {
    return fmt::sprintf("%x", reinterpret_cast<uintptr_t>(lua_topointer(state_, index)));
  }

  bool Full() const { return text_.size() >= max_expanded_size; }

  /// Runs `write_contents` unless they are unwanted, or are being written already.
  template <class Writer>
  bool Expand(int index, Writer write_contents) {
    constexpr int key_and_value = 2;
    const void* const object = lua_topointer(state_, index);
    if (!expand_ || Full() || open_.size() == max_expanded_depth) return false;
    // Room is checked first, so that a refusal leaves nothing behind in `open_`. The insertion
    // fails for an object that is being written further out: a table whose sole entry is itself
    // gives its address in two pairs of braces.
    if (!lua_checkstack(state_, key_and_value) || !open_.insert(object).second) return false;
    // The writers may return early and leave keys, values or functions on the stack.
    const velmo::lua::stack_guard_t stack(state_);
    write_contents();
    // An object counts only while it is being written, so a table that occurs twice side by side
    // is shown in full both times.
    open_.erase(object);
    return true;
  }

  void WriteTable(int index) {
    text_ += '{';
    if (!Expand(index, [&] { WriteEntries(index); })) text_ += Address(index);
    text_ += '}';
  }

  // First come the values from 1 to the length, without keys, then the other pairs: `{10, 20, x =
  // 5}` gives `{10,20, "x"=5}`. The raw access runs no metamethods.
  void WriteEntries(int table) {
    const int length = static_cast<int>(lua_objlen(state_, table));
    for (int i = 1; i <= length; ++i) {
      if (!BeginEntry(i > 1 ? "," : "")) return;
      lua_rawgeti(state_, table, i);
      Write(-1);
      lua_pop(state_, 1);
    }
    std::string_view separator = length > 0 ? ", " : "";
    // `lua_next` needs the key unchanged. Writing it does no harm, since `lua_tostring`, which
    // converts numbers in place, is used on strings only.
    for (lua_pushnil(state_); lua_next(state_, table); lua_pop(state_, 1)) {
      if (IsNumberUpTo(-2, length)) continue;
      if (!BeginEntry(std::exchange(separator, ","))) return;
      Write(-2);
      text_ += '=';
      Write(-1);
    }
  }

  bool BeginEntry(std::string_view separator) {
    text_ += separator;
    if (!Full()) return true;
    text_ += "...";
    return false;
  }

  // The type is tested because `lua_tonumber` also converts strings, and the key "1" is not the
  // key 1.
  bool IsNumberUpTo(int index, int last) const {
    return lua_type(state_, index) == LUA_TNUMBER && lua_tonumber(state_, index) >= 1 &&
           lua_tonumber(state_, index) <= last;
  }

  // The address and size are written in any case, so the answer of `Expand` is not needed.
  void WriteUserdata(int index) {
    text_ += fmt::sprintf("<%s,%d", Address(index), lua_objlen(state_, index));
    Expand(index, [&] { WriteDescription(index); });
    text_ += '>';
  }

  void WriteDescription(int object) {
    if (!luaL_getmetafield(state_, object, "__tostring") || !lua_isfunction(state_, -1)) return;
    lua_pushvalue(state_, object);
    // An error inside `__tostring` just leaves the description out, so that it cannot disturb the
    // report of the first error.
    if (lua_pcall(state_, 1, 1, 0) != 0) return;
    text_ += ',';
    if (lua_type(state_, -1) != LUA_TSTRING) return Write(-1);
    // Written directly, since `Write` would put the text in quotes.
    text_ += TextAt(-1);
  }

  lua_State* state_;
  bool expand_;
  // The objects being written, one inside the other. Their number is the current depth.
  std::set<const void*> open_;
  std::string text_;
};

}  // namespace

std::string DumpLuaValue(lua_State* state, int index, bool expand) { return ValueDump(state, expand).Of(index); }

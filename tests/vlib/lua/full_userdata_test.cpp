/*
 * Exposes a small C++ object to Lua scripts through velmo's userdata glue and checks its lifetime
 * and its type checks. The fixture pushes one purse under two global names, and scripts then call
 * or release it through either. Failures come back as Lua error messages, which error_of returns
 * as text.
 */
#include "vlib/lua/full_userdata.h"

#include <gmock/gmock.h>

#include <lua.hpp>

#include "vlib/log/protect_call.h"
#include "vlib/lua/binding.h"

namespace velmo {

// Stands outside the unnamed namespace because its metatable is looked up below by the plain type
// name, class velmo::purse_t.
struct purse_t : lua::full_userdata_t {
  static int earn(lua_State* state) {
    protect_call([&] {
      // This has to come first: it takes the object off the stack, and only then is the amount
      // argument 1.
      const auto purse = std::static_pointer_cast<purse_t>(lua::get_shared(state));
      purse->money += luaL_checkint(state, 1);
    });
    return 0;
  }

  // The index must be absolute, since pushing the function shifts relative ones. Setting the field
  // pops the function again, so the stack ends as it began.
  void register_methods(lua_State* state, int methods, int, int) override {
    ++registrations;
    lua_pushcfunction(state, earn);
    lua_setfield(state, methods, "earn");
  }

  int money = 0;
  int registrations = 0;
};

namespace {

using testing::EndsWith;

class LuaGlue : public testing::Test {
 protected:
  LuaGlue() {
    luaL_openlibs(state);
    for (const char* name : {"a", "b"}) {
      lua::push_shared(*purse, state);
      lua_setglobal(state, name);
    }
  }
  ~LuaGlue() override { lua_close(state); }

  // Returns an empty text on success. On failure the message also stays on the stack.
  std::string error_of(const char* script) { return luaL_dostring(state, script) ? lua_tostring(state, -1) : ""; }

  lua_State* state = luaL_newstate();
  std::shared_ptr<purse_t> purse = std::make_shared<purse_t>();
};

TEST_F(LuaGlue, ScriptsCallAndReleaseObjects) {
  EXPECT_EQ(lua_gettop(state), 0);
  EXPECT_EQ(error_of("a:earn(3) b:earn(4) a = nil collectgarbage()"), "");
  EXPECT_EQ(purse->money, 7);
  EXPECT_EQ(purse->registrations, 1);
  // The test's own pointer and the one behind b; collecting a released its share but not the
  // purse.
  EXPECT_EQ(purse.use_count(), 2);

  luaL_getmetatable(state, "class velmo::purse_t");
  EXPECT_TRUE(lua_istable(state, -1));
  // No shared_ptr owns this one, so there is nothing to share and nil is pushed.
  purse_t unowned;
  lua::push_shared(unowned, state);
  EXPECT_TRUE(lua_isnil(state, -1));
}

TEST_F(LuaGlue, OnlyOurOwnUserdataCountsAsAnObject) {
  // As large as a shared_ptr but filled with junk, so code that trusted the size alone would
  // follow a wild pointer.
  std::memset(lua_newuserdata(state, sizeof purse), 0x11, sizeof purse);
  lua_newtable(state);
  lua_setmetatable(state, -2);
  lua_setglobal(state, "foreign");

  EXPECT_THAT(error_of("a.earn()"), EndsWith("no obejct. no augument."));
  // The arguments are a number, Lua's own file userdata and the foreign block, then the block with
  // the methods copied into its metatable, and last an object already released by hand.
  for (const char* script : {"a.earn(1)", "a.earn(io.stdout)", "a.__gc(foreign) a.__gc() a.earn(foreign)",
                             "for k, v in pairs(a.__index) do getmetatable(foreign)[k] = v end foreign:earn(1)",
                             "b:__gc() b:__gc() b:earn(1)"}) {
    EXPECT_THAT(error_of(script), EndsWith("no obejct. no shared_ptr")) << script;
  }
}

TEST_F(LuaGlue, BindsOnce) {
  int runs = 0;
  // The callback leaves a number on the stack, and the empty stack below shows that register_once
  // tidies up after it.
  for (int i = 0; i < 2; ++i) lua::register_once(state, "key", [&](lua_State*) { lua_pushinteger(state, ++runs); });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(lua_gettop(state), 0);
}

TEST(PersistentText, OutlastsTheNext31) {
  const char* first = lua::persistent_cstr("first");
  // With the first this makes 32 texts in use at once; the test claims nothing for a longer row.
  for (int i = 0; i < 31; ++i) lua::persistent_cstr("other");
  EXPECT_STREQ(first, "first");
}

}  // namespace
}  // namespace velmo

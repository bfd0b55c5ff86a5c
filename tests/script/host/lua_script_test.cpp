/*
 * Runs small Lua chunks through the script host and checks the values that come back, the log, the
 * error count and the height of the Lua stack. Some tests call the fixture's own `lua` directly.
 * The others use Lua, Eval and ErrorOf, which work on the shared script host and start it when
 * needed, so globals set in one call are there for the next.
 */
#include "script/host/lua_script.h"

#include <lua.hpp>

#include "base/log/log.h"
#include "script/host/script_error.h"
#include "script/stack/scripts.h"
#include "script/support/script_test.h"

using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

namespace {

class LuaHost : public ScriptTest {
 protected:
  LuaHost() { lua.Initialize(); }

  LuaScript lua;
};

TEST_F(LuaHost, PassesValuesBothWays) {
  ASSERT_TRUE(lua.RunBuffer("function echo(...) return {}, ... end", "chunk"));
  const ScriptValue nil;
  // Five results are asked for. The table has no counterpart among script values and arrives as
  // nil, the text "3" stays text, and the missing fifth result is filled up with nil.
  EXPECT_EQ(lua.CallFunction("echo", {true, 2.5, "3"}, 5), (ScriptValues{nil, true, 2.5, "3", nil}));
  EXPECT_EQ(lua_gettop(lua.State()), 0);
}

TEST_F(LuaHost, LogsAndCountsEachKindOfFailure) {
  const struct {
    std::function<bool()> attempt;
    // The third case also shows how paths are tidied: the message a/b/\c is logged as a\b\c, with
    // the doubled separator made one. In the last case the error value is `true`, which is no
    // text, so the log says "unknown error".
    const char* line;
  } cases[] = {
      {[&] { return lua.RunBuffer("x =", "a"); }, "loading buffer : SCRIPT SYNTAX ERROR : [string \"a\"]:1:"},
      {[&] {
         // The length is passed along because the bytes contain zeros, which would end a C string
         // early.
         return lua.RunBuffer({"\33Lua\x51\0\1\4\4\4\x08\0", 12}, "b");
       },
       "loading buffer : SCRIPT SYNTAX ERROR : b: bad header"},
      {[&] { return lua.RunBuffer("error('a/b/\\\\c', 0)", "c"); },
       "executing buffer : SCRIPT RUNTIME ERROR : a\\b\\c\r\nLua call stack\r\n\"[string \"c\"]\"(1):\r\n"},
      {[&] { return lua.CallFunction("absent").has_value(); },
       "calling function<absent> : the function not found.\r\n"},
      {[&] { return lua.CallFunction("error", {true}).has_value(); },
       "calling function<error> : SCRIPT RUNTIME ERROR : unknown error\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.attempt()) << c.line;
    EXPECT_THAT(folder.log(), HasSubstr(std::string("script\\LuaScript : ") + c.line));
    // It is 1 after each case and not a running total, so a call into Lua starts the count afresh.
    EXPECT_EQ(ScriptErrorCount, 1);
    EXPECT_EQ(lua_gettop(lua.State()), 0);
  }
}

TEST_F(LuaHost, CallStackShowsUpvaluesAndLocals) {
  lua.RunBuffer(R"(local outer = 1 / 3
    local function fail(list, _hidden)
      local object = newproxy(true)
      getmetatable(object).__tostring = function() return {7} end
      error(outer)
    end
    string.gsub("x", "x", function(text) fail({1, {true}, key = "v"}, 5) end))",
                "@folder/file");
  EXPECT_THAT(folder.log(), HasSubstr(ScriptPath("folder\\file") +
                                      R"((5): fail() outer=0.333333 list={1,{true}, "key"="v"} object=<)"));
  // The object's __tostring returns a table where text is expected. The report must cope with that
  // and shows the table, {7}.
  EXPECT_THAT(
      folder.log(),
      ContainsRegex(
          "<[0-9a-f]+,0,\\{7\\}>\r\n.*\\(7\\): fail=fun\\([0-9a-f]+\\) text=\"x\"\r\n\"\\[C\\]\": gsub\\(\\)\r\n"));
  // The call passes 5 for `_hidden`, so it is missing because of its leading underscore and not
  // because it is nil.
  EXPECT_THAT(folder.log(), Not(HasSubstr("_hidden")));
}

TEST_F(LuaHost, ReportsSurviveCyclesHugeTablesAndEndlessRecursion) {
  // Ring contains itself, so the inner mention is cut to its address. Tree holds the level below
  // twice, 5000 levels deep, so writing it out in full would never end. Page is cut off with dots,
  // and `last` shows that the report still goes on to the next local.
  EXPECT_FALSE(lua.RunBuffer(R"(local ring, tree, page, last = {}, {}, ("p"):rep(5000), "last"
    ring[1] = ring
    for _ = 1, 5000 do tree = {tree, tree} end
    error("x"))",
                             "a"));
  EXPECT_THAT(folder.log(), ContainsRegex("ring=\\{\\{[0-9a-f]+\\}\\} tree=\\{\\{\\{"));
  EXPECT_THAT(folder.log(), HasSubstr("ppp...\" last=\"last\""));
  // The addition after the call keeps it from being a tail call. As a tail call it would reuse its
  // frame and loop forever instead of filling the stack.
  EXPECT_FALSE(lua.RunBuffer("local function f(n) return 1 + f(n + 1) end f(1)", "b"));
  EXPECT_THAT(folder.log(), HasSubstr("stack overflow"));
}

TEST_F(LuaHost, PrintWritesToTheLogEvenWhileItIsQuiet) {
  const QuietLog quiet;
  // A __tostring without a result prints as nothing where Lua's own print would raise an error,
  // '%s' must not be taken for a format, and the bare print() adds an empty line.
  Lua("print('a', 1, nil, setmetatable({}, {__tostring = function() end}), '%s') print()");
  EXPECT_THAT(folder.log(), EndsWith("a\t1\tnil\t\t%s\r\n\r\n"));
}

TEST_F(LuaHost, CoroutineResumeReportsTheCoroutinesOwnStack) {
  Lua("co = coroutine.create(function(a) local b = coroutine.yield(a, 2) error('oops', 0) end)");
  EXPECT_EQ(Eval("coroutine_resume(co, 1)"), "true 1 2");
  // The 3 becomes the result of the yield, hence b=3. The stack in the message is that of the
  // coroutine, which is still intact after the error.
  EXPECT_EQ(Eval("coroutine_resume(co, 3)"), "false oops\r\nLua call stack\r\n\"test\"(1): a=1 b=3");
  EXPECT_EQ(Eval("coroutine_resume(co)"), "false cannot resume dead coroutine");
  // The outer resume succeeds, hence the leading true; the refusal is what the coroutine got when
  // it tried to resume itself.
  EXPECT_EQ(Lua("co = coroutine.create(function() return coroutine_resume(co) end) return coroutine_resume(co)"),
            "true false cannot resume running coroutine");
  // Here an inner coroutine, made by wrap, tries to resume the outer one that is waiting for it.
  // Lua calls that state normal, not running.
  EXPECT_EQ(Lua("co = coroutine.create(function() return coroutine.wrap(function() "
                "return coroutine_resume(co) end)() end) return coroutine_resume(co)"),
            "true false cannot resume normal coroutine");
  // A wrong argument raises an error in the caller instead of returning false.
  EXPECT_THAT(ErrorOf("coroutine_resume(1)"), HasSubstr("coroutine expected"));
}

TEST_F(LuaHost, ListsFilesAndFolders) {
  folder.write("data\\b.dat", "b");
  folder.write("data\\a.txt", "a");
  folder.write("data\\inner\\c.dat", "c");
  // The script folder is there because the fixture writes `_global` into it.
  EXPECT_EQ(Eval("unpack(_find_dir())"), "data script");
  // The names come sorted although b.dat was written first, and the folder `inner` is left out.
  // Backslashes are escaped once for C++ and once for Lua, so the pattern is data\*.
  EXPECT_EQ(Eval("unpack(_find_file('ignored', 'data\\\\*'))"), "a.txt b.dat");
  EXPECT_EQ(Eval("#_find_file('data\\\\*.png')"), "0");
}

TEST_F(LuaHost, Bit32) {
  const struct {
    // Arguments are cut to whole numbers and then to their low 32 bits: '12', 6.9 and 2^32 + 7
    // become 12, 6 and 7, whose common bit is 4. Results of bnot, extract and replace are signed,
    // those of the others unsigned. In replace(0xFF, 0x12, 4, 4) just the low four bits of 0x12
    // are used, which gives 0x2F, or 47.
    const char *call, *result;
  } cases[] = {
      {"bnot(0)", "-1"},
      {"band(-1)", "4294967295"},
      {"band('12', 6.9, 2^32 + 7)", "4"},
      {"bor(1, 2, 2^63 + 4096)", "4099"},
      {"bxor(5, 1, 0/0, 1e300)", "4"},
      {"btest(6, 3)", "true"},
      {"btest(6, 3, 1)", "false"},
      {"lrotate(0x80000001, 33)", "3"},
      {"lrotate(1, -1)", "2147483648"},
      {"rrotate(3, 1)", "2147483649"},
      {"lshift(1, 31)", "2147483648"},
      {"lshift(1, 32)", "0"},
      {"lshift(4, -1)", "2"},
      {"rshift(1, -1)", "2"},
      {"rshift(1, -32)", "0"},
      {"rshift(1, 0/0)", "0"},
      {"arshift(0x80000000, 4)", "4160749568"},
      {"arshift(0x40000000, 40)", "0"},
      {"arshift(0x80000000, 40)", "4294967295"},
      {"arshift(0x80000000, -40)", "0"},
      {"arshift(0x80000001, -1)", "2"},
      {"extract(0xF0, 4, 4)", "15"},
      {"extract(0x80000000, 31)", "1"},
      {"extract(0xFFFFFFFE, 0, 32)", "-2"},
      {"replace(0xFF, 0x12, 4, 4)", "47"},
      {"replace(0, 1, 31)", "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(std::string("bit32.") + c.call), c.result) << c.call;

  // When both field and width are out of range, as in extract(1, 32, 9), the field is reported. A
  // width of 0 gets the same message as one that reaches too far.
  const struct {
    const char *call, *error;
  } failures[] = {
      {"band()", "bit32.band: invalid arguments."},
      {"bnot(1, 2)", "bit32.bnot: invalid arguments."},
      {"lshift(1, 'x')", "bit32.lshift: invalid arguments."},
      {"replace(1, 2)", "bit32.replace: invalid arguments."},
      {"extract(1, 32, 9)", "bit32.extract: out of range. field >= 32"},
      {"extract(1, 0, 0)", "bit32.extract: out of range. (field + width) >= 32"},
      {"replace(1, 1, 30, 3)", "bit32.replace: out of range. (field + width) >= 32"},
  };
  for (const auto& c : failures) EXPECT_THAT(ErrorOf(std::string("bit32.") + c.call), EndsWith(c.error));
}

}  // namespace

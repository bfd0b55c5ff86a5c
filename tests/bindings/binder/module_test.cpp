/*
 * Binds small C++ functions to Lua through Module and checks how values cross in both directions.
 * Each function covers one kind of conversion, and the tests call it with fitting arguments, with
 * arguments that do not fit, and in a way that throws.
 */
#include "bindings/binder/module.h"

#include "bindings/support/script_api_test.h"
#include "bindings/values/records.h"
#include "script/stack/scripts.h"

using namespace bindings;
using testing::EndsWith;

namespace {

class Binder : public ScriptApiTest {
 protected:
  // The script state has to be initialised before a Module can be built on it.
  Binder() {
    InitScript();
    Module module(GetScriptState());
    // Nine digits are enough to show that a value went through a float: 0.1 comes back as
    // 0.100000001.
    module.Function("show", [](int32_t n, float f, bool b, const std::string& s) {
      return fmt::sprintf("%d %.9g %d <%s>", n, f, int{b}, s);
    });
    module.Function("echo", [](const char* text) { return text; });
    // The pair uses up two Lua arguments, and the flag is an optional third that serves as the
    // index: true picks pair[1], so maybe(7, 8, true) gives 8.
    module.Function("maybe", [](std::array<int32_t, 2> pair, std::optional<bool> flag) {
      return flag ? std::optional(pair[*flag]) : std::nullopt;
    });
    module.Function("box", [] { return BOOL{1}; });
    module.Function("icons", [] { return USERICONINF{1, 2, 3}; });
    module.Function("throws", [] { throw std::runtime_error("100%s"); });
  }
};

// Numbers are cut towards zero (2.9 to 2, -2.9 to -2) and numeric strings count as numbers. An
// explicit nil is false for a flag and differs from a missing argument, so maybe(7, 8) gives nil
// but maybe(7, 8, nil) gives 7. SetVar returns no value at all, not a nil.
TEST_F(Binder, ConvertsArgumentsAndResults) {
  const struct {
    const char *call, *result;
  } cases[] = {
      {"show(2.9, 0.1, true, 'a')", "2 0.100000001 1 <a>"},
      {"show(-2.9, '12', nil, nil)", "-2 12 0 <>"},
      {"show('12', 0, false, 5)", "12 0 0 <5>"},
      {"echo('a'), echo(nil)", "a nil"},
      {"maybe(7, 8), maybe(7, 8, nil), maybe(7, 8, true)", "nil 7 8"},
      {"tolua.type(box()), icons().div_x, icons().div_y, icons().size", "BOOL 1 2 3"},
      {"select('#', SetVar('a', 1))", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.call), c.result) << c.call;
}

// Arguments are checked from the left, so the string 'x' is reported and the table after it is
// not. A surplus argument is an error too, even nil, with "[no object]" as the expected type.
TEST_F(Binder, NamesTheFirstArgumentThatDoesNotFit) {
  const struct {
    const char *name, *arguments;
    int index;
    const char *found, *expected;
  } cases[] = {
      {"show", "'x', {}", 1, "string", "number"},
      {"show", "1, nil", 2, "nil", "number"},
      {"show", "1, 1, 0, ''", 3, "number", "boolean"},
      {"show", "1, 1", 3, "[no object]", "boolean"},
      {"echo", "", 1, "[no object]", "string"},
      {"echo", "ITEMSTOCK()", 1, "ITEMSTOCK", "string"},
      {"echo", "ITEMSTOCK", 1, "class ITEMSTOCK", "string"},
      {"box", "nil", 1, "nil", "[no object]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf(fmt::sprintf("%s(%s)", c.name, c.arguments)),
              fmt::sprintf("test:1: error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n", c.name,
                           c.index, c.found, c.expected));
  }
}

// The message contains a format directive and must arrive unchanged, so it may not be used as a
// format string on its way to Lua.
TEST_F(Binder, TurnsAnExceptionIntoALuaError) { EXPECT_THAT(ErrorOf("throws()"), EndsWith("100%s")); }

}  // namespace

/*
 * Tests the random numbers, the lottery, the ITEMSTOCK class and NaN as scripts see them.
 * NextDrawIs sets the shared generator so that the next draw is known, which makes the random
 * results exact, and it must be called again before another draw is predicted.
 */
#include "bindings/support/script_api_test.h"
#include "vlib/random/shared_random.h"

using testing::EndsWith;

namespace {

class Values : public ScriptApiTest {
 protected:
  /// With x and the top 13 bits of w at 0, a step yields w itself. Scripts use it without its lowest bit.
  static void NextDrawIs(uint32_t draw) { velmo::shared_random() = velmo::random_t(0, 0xFFFF, 0, draw << 1); }
};

TEST_F(Values, RandomIntegers) {
  const struct {
    // With draw 11, "1, 6" gives 1 + 11 % 6 = 6, and swapped bounds give the same. Equal bounds
    // count from 0 instead: 11 % 6 = 5. The widest range has 2^32 values, which overflows to 0,
    // and answers its lower bound.
    const char *bounds, *result;
  } cases[] = {{"1, 6", "6"},
               {"6, 1", "6"},
               {"6, 6", "5"},
               {"-6, -6", "5"},
               {"-3, 3.9", "1"},
               {"0, 0", "0"},
               {"-2^31, 2^31 - 1", "-2147483648"}};
  for (const auto& c : cases) {
    NextDrawIs(11);
    EXPECT_EQ(Eval(fmt::sprintf("_random(%s)", c.bounds)), c.result) << c.bounds;
  }
}

TEST_F(Values, RandomFractions) {
  // Scripts see 31 bits of a draw, so 2^17 is 2^17 / 2^31 = 1/16384 of the range. That gives 1 +
  // 16384 / 16384 = 2, and for equal bounds 8192 / 16384 = 0.5.
  constexpr uint32_t one_in_16384 = 1 << 17;
  NextDrawIs(one_in_16384);
  EXPECT_EQ(Eval("_frandom(1, 16385)"), "2");
  NextDrawIs(one_in_16384);
  EXPECT_EQ(Eval("_frandom(8192, 8192)"), "0.5");
}

TEST_F(Values, Lottery) {
  EXPECT_EQ(Lua("_setlot(10, 1) _setlot(20, 0) _setlot(30, 3) return _totallot()"), "4");
  // The weights are 1, 0 and 3. Draw 0 falls to 10, draws 1 to 3 to 30, and draw 4 wraps to 0
  // again. The value 20 has no share.
  for (const auto& [draw, value] : {std::pair{0, "10"}, {1, "30"}, {3, "30"}, {4, "10"}}) {
    NextDrawIs(draw);
    EXPECT_EQ(Eval("_getlot()"), value);
  }
  NextDrawIs(5);
  // The last 5 is 5 % 9, so neither the empty lottery nor _random(0, 0) has used up the draw.
  EXPECT_EQ(Lua("_clearlot() return _getlot(), _totallot(), _random(0, 0), _random(9, 9)"), "-1 0 0 5");
}

TEST_F(Values, ItemStocks) {
  Lua("function stock(t, s, r) local i = ITEMSTOCK() i.total, i.stock, i.rental = t, s, r return i end");
  EXPECT_EQ(Eval("ITEMSTOCK:new_local(), stock(5, 3.7, '2'), stock(5, 3, 2).stock"), "0=0+0 5=3+2 3");
  EXPECT_EQ(Eval("stock(5, 3, 2) - stock(1, 4, 0), stock(2^31 - 1, 1, 2) + stock(1, 1, 1)"), "4=-1+2 -2147483648=2+3");
  // The total must equal stock plus rental, and neither total nor rental may be negative. A
  // negative stock passes, as in 1 = -1 + 2.
  EXPECT_EQ(Eval("stock(1, -1, 2):check_item_count(), stock(3, 2, 2):check_item_count(), stock(-1, -1, "
                 "0):check_item_count(), stock(1, 2, -1):check_item_count()"),
            "true false false false");
  // Lua does not own what new returns, so ownership can be taken. An object made by calling the
  // class is already owned.
  EXPECT_EQ(Lua("local kept = ITEMSTOCK:new() collectgarbage() return tolua.takeownership(kept), "
                "tolua.takeownership(ITEMSTOCK())"),
            "true false");
}

TEST_F(Values, ItemStockErrors) {
  const struct {
    const char *statement, *error;
  } cases[] = {
      {"ITEMSTOCK(1)", "'new'.\n     argument #2 is 'number'; '[no object]' expected.\n"},
      {"ITEMSTOCK.new_local({})", "'new'.\n     argument #1 is 'table'; 'ITEMSTOCK' expected.\n"},
      {"x = ITEMSTOCK() + 1", "'.add'.\n     argument #2 is 'number'; 'const ITEMSTOCK' expected.\n"},
      {"x = ITEMSTOCK() - nil", "'.sub'.\n     argument #2 is 'nil'; 'const ITEMSTOCK' expected.\n"},
      {"x = 1 + ITEMSTOCK()", "Attempt to perform operation on an invalid operand"},
      {"ITEMSTOCK['.add'](nil, ITEMSTOCK())", "invalid 'self' in function 'operator+'"},
      {"ITEMSTOCK.check_item_count(nil)", "invalid 'self' in function 'check_item_count'"},
      {"ITEMSTOCK['.get'].total(io.stdout)", "invalid 'self' in accessing variable 'total'"},
      {"ITEMSTOCK().stock = {}", "invalid type in variable assignment.\n     value is 'table'; 'number' expected.\n"},
  };
  // Just the end is compared, because Lua puts the place of the error in front.
  for (const auto& c : cases) EXPECT_THAT(ErrorOf(c.statement), EndsWith(c.error)) << c.statement;
}

// QuietNaN reads as a global but is not stored in _G itself, so a walk over _G with pairs does not
// meet it.
TEST_F(Values, NaN) { EXPECT_EQ(Eval("NaN(), QuietNaN, rawget(_G, 'QuietNaN')"), "nan nan nil"); }

}  // namespace

/*
 * Checks the number helpers of the battle rules against small tables of input and expected result.
 * The rows favour the places where floating point or a tie could go either way: infinities, NaN,
 * exact halves, diagonals and a remainder that rounds up to the modulus. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "battle/rules/battle_math.h"

namespace {

using namespace velmo::battle;

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(BattleMath, WrapFmodStaysInItsRange) {
  // A modulus of 0 or below gives 0, and a negative x is lifted into the range: -1 mod 4 is -1 + 4
  // = 3. Infinite x is clamped to an end of the range, so inf mod 4 is the one row that yields m
  // itself.
  const struct {
    double x, m, expected;
  } cases[] = {{7, 3, 1}, {-1, 4, 3}, {-8, 4, 0}, {5, 0, 0}, {5, -2, 0}, {-inf, 4, 0}, {inf, 4, 4}, {2.5, 1, 0.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(wrap_fmod(c.x, c.m), c.expected) << c.x << " mod " << c.m;
  EXPECT_TRUE(std::isnan(wrap_fmod(1, inf)));
  EXPECT_TRUE(std::isnan(wrap_fmod(NAN, 2)));
  EXPECT_TRUE(std::isnan(wrap_fmod(1, NAN)));
  // In a double, -1e-18 + 2 pi rounds to 2 pi, so merely adding m to a negative remainder would
  // return m.
  const double tiny = wrap_fmod(-1e-18, 2 * std::numbers::pi);
  EXPECT_LT(tiny, 2 * std::numbers::pi) << "never m itself";
}

TEST(BattleMath, RoundsHalfToEven) {
  const struct {
    double value, expected;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.value), c.expected) << c.value;
}

TEST(BattleMath, FacingsFollowTheStepOnTheGrid) {
  // Facings count clockwise from north as 0, with y growing southwards. A diagonal goes to the
  // clockwise one of its two neighbours, so (3, -3), north-east, is east, and a step of no length
  // gives -1.
  const struct {
    int dx, dy, facing;
  } cases[] = {{0, -1, 0}, {1, 0, 1},   {0, 1, 2}, {-1, 0, 3}, {0, 0, -1},
               {3, -3, 1}, {-2, -2, 0}, {2, 2, 2}, {-2, 2, 3}};
  for (const auto& c : cases) EXPECT_EQ(delta_to_direction4(c.dx, c.dy), c.facing) << c.dx << "," << c.dy;
}

TEST(BattleMath, AnAngleThatIsNoNumberFacesNorth) {
  EXPECT_EQ(angle_to_direction4(NAN), 0);
  EXPECT_EQ(angle_to_direction4(inf), angle_to_direction4(-inf));
}

TEST(BattleMath, JitterStaysWithinItsWidth) {
  for (int i = 0; i < 200; ++i) {
    const double value = uniform_jitter(0.05);
    EXPECT_GE(value, -0.05);
    EXPECT_LE(value, 0.05);
  }
}

}  // namespace

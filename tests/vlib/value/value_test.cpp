/*
 * Checks how a value_t converts between numbers and text, what it does with kinds that a
 * conversion does not cover, and how nested values print.
 */
#include "vlib/value/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace velmo {
namespace {

TEST(DynamicValue, ConvertsNumbersAndText) {
  // Real numbers, and text that holds one, are true from 0.5 up, so -2.75 is false, while the
  // integer -1 is true. to_int cuts fractions towards zero and keeps the low 32 bits of wider
  // integers: 0x1'0000'0002 becomes 2.
  const struct {
    value_t source;
    bool flag;
    int32_t whole;
    double real;
  } cases[] = {
      {true, true, 1, 1},    {-1, true, -1, -1},         {4294967295u, true, -1, 4294967295.0},
      {0.5f, true, 0, 0.5},  {-2.75f, false, -2, -2.75}, {0.49, false, 0, 0.49},
      {"0.5", true, 0, 0.5}, {"abc", false, 0, 0},       {int64_t{0x1'0000'0002}, true, 2, 4294967298.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.source.to_bool().get<bool>(), c.flag) << c.source;
    EXPECT_EQ(c.source.to_int().get<int32_t>(), c.whole) << c.source;
    EXPECT_EQ(c.source.to_float().get<float>(), static_cast<float>(c.real)) << c.source;
    EXPECT_EQ(c.source.to_double().get<double>(), c.real) << c.source;
  }
  EXPECT_FALSE(value_t(NAN).to_bool().get<bool>());
}

TEST(DynamicValue, WhatHasNoRuleIsCopied) {
  EXPECT_EQ(value_t().to_int().kind(), value_t::kind_t::none);
  EXPECT_EQ(value_t(value_t::array_t{}).to_bool().kind(), value_t::kind_t::array);
  // No rule covers long double, so the result is still a long double and get<double> would not fit
  // it.
  EXPECT_TRUE(value_t(1.0L).to_double().is<long double>());
}

TEST(DynamicValue, Prints) {
  std::ostringstream out;
  // The {} is a value of no kind and prints as unknown.
  out << value_t(value_t::array_t{true, 3, {}, 0.25, value_t(value_t::hash_t{{"a", "x"}, {"b", 1u}})});
  EXPECT_EQ(out.str(), "[true,3,unknown,0.25,{a:x,b:1}]");
}

}  // namespace
}  // namespace velmo

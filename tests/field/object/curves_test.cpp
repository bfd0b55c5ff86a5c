/*
 * Looks up weight curves by name and checks the weight each gives for a share of time from 0 to 1.
 */
#include "field/object/curves.h"

#include <gmock/gmock.h>

namespace {

using tessar::FindCurve;

float Weight(const char* name, float t) { return FindCurve(name)(t); }

TEST(Curves, TheTableShapesTheWeight) {
  const struct {
    const char* name;
    float t, weight;
  } cases[] = {{"t_lerp", 0.3f, 0.3f},  {"t_sin", 1, 1},           {"t_sin", 0.5f, 0.70710677f},
               {"t_cos", 0.5f, 0.5f},   {"t_sqrt", 0.25f, 0.5f},   {"t_sqrt2", 0.0625f, 0.5f},
               {"t_pow2", 0.5f, 0.25f}, {"t_pow4", 0.5f, 0.0625f}, {"t_rlerp", 0.25f, 0.5f},
               {"t_rlerp", 1, 0},       {"t_rcos", 0.5f, 1},       {"t_rcos", 0, 0},
               {"t_rcos", 1, 0},        {"t_rsqrt", 0.125f, 0.5f}, {"t_rpow3", 0.25f, 0.125f},
               {"t_pi", 0.5f, 1},       {"t_pi2", 0.25f, 1},       {"t_pi2", 0.5f, 0},
               {"t_pi3", 0.5f, 1},      {"t_pi4", 0.125f, 1}};
  // The out-and-back curves reach full weight at half time, so they double the share first:
  // t_rpow3 at 0.25 gives (2 * 0.25)^3 = 0.125.
  for (const auto& c : cases) EXPECT_NEAR(Weight(c.name, c.t), c.weight, 1e-6f) << c.name << " at " << c.t;
}

TEST(Curves, ThePowerCurvesOfFirstDegreeAreStraight) {
  for (const float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
    EXPECT_EQ(Weight("t_pow", t), Weight("t_lerp", t));
    EXPECT_EQ(Weight("t_rpow", t), Weight("t_rlerp", t));
    EXPECT_EQ(Weight("t_none", t), t);
  }
}

TEST(Curves, NamesMatchExactly) {
  EXPECT_NE(FindCurve("t_sin"), nullptr);
  // Upper case, a bare number and a trailing space all miss, and a miss is a null pointer that
  // callers must not call.
  for (const char* name : {"T_SIN", "2", "", "t_sin "}) EXPECT_EQ(FindCurve(name), nullptr) << name;
}

// With a null curve the share passes through unchanged.
TEST(Curves, WithoutANameTheShareIsTheWeight) { EXPECT_EQ(tessar::EvalCurve(nullptr, "", 0.375f), 0.375f); }

}  // namespace

/*
 * Supplies the easing curves that turn the elapsed share of a command into a weight. FindCurve
 * searches a fixed table, and EvalCurve asks the script for names that the table lacks. Some
 * curves climb from 0 to 1; the there-and-back and bounce curves return to about 0 at share 1, so
 * a command that uses one ends where it began.
 */
#include "field/object/curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <variant>

#include "script/stack/scripts.h"

namespace tessar {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// Up at the middle and back to 0 at both ends.
float there_and_back(float t) { return 2 * std::min(t, 1 - t); }

// Each round halves the exponent: two rounds take 0.0625 to 0.25 and then 0.5, the fourth root.
// The input must not be negative, or the result is NaN.
float root(float t, int times) {
  while (times-- > 0) t = std::sqrt(t);
  return t;
}

float lerp(float t) { return t; }
float sine(float t) { return std::sin(t * (pi / 2)); }
// Slow at both ends: 0.25 gives about 0.15, 0.5 gives 0.5 and 0.75 gives about 0.85.
float cosine(float t) { return (std::cos((1 - t) * pi) + 1) * 0.5f; }
float sqrt1(float t) { return root(t, 1); }
float sqrt2(float t) { return root(t, 2); }
float sqrt3(float t) { return root(t, 3); }
float sqrt4(float t) { return root(t, 4); }
float pow2(float t) { return t * t; }
float pow3(float t) { return t * t * t; }
float pow4(float t) { return (t * t) * (t * t); }
float rlerp(float t) { return there_and_back(t); }
float rsine(float t) { return std::sin(t * pi); }
// The cosine runs from -pi to pi, so the weight is 0 at both ends and 1 at the middle.
float rcosine(float t) { return (std::cos((2 * t - 1) * pi) + 1) * 0.5f; }
// The root applies to the folded share: 0.125 folds to 0.25 and gives 0.5.
float rsqrt1(float t) { return root(there_and_back(t), 1); }
float rsqrt2(float t) { return root(there_and_back(t), 2); }
float rsqrt3(float t) { return root(there_and_back(t), 3); }
float rsqrt4(float t) { return root(there_and_back(t), 4); }
float rpow2(float t) { return pow2(there_and_back(t)); }
float rpow3(float t) { return pow3(there_and_back(t)); }
float rpow4(float t) { return pow4(there_and_back(t)); }
float bounce1(float t) { return std::fabs(std::sin(t * pi)); }
// The absolute value turns the lower half wave up, which makes two humps with peaks at 0.25 and
// 0.75 and a touch of 0 at 0.5.
float bounce2(float t) { return std::fabs(std::sin(t * (2 * pi))); }
float bounce3(float t) { return std::fabs(std::sin(t * (3 * pi))); }
float bounce4(float t) { return std::fabs(std::sin(t * (4 * pi))); }

struct NamedCurve {
  std::string_view name;
  CurveFunction function;
};

/// In the order of the script constants `T_NONE` to `T_PI4`. "t_pow" is straight, like "t_lerp".
constexpr std::array<NamedCurve, 27> curve_table{{
    {"t_none", lerp},    {"t_lerp", lerp},     {"t_sin", sine},      {"t_cos", cosine},    {"t_sqrt", sqrt1},
    {"t_sqrt2", sqrt2},  {"t_sqrt3", sqrt3},   {"t_sqrt4", sqrt4},   {"t_pow", lerp},      {"t_pow2", pow2},
    {"t_pow3", pow3},    {"t_pow4", pow4},     {"t_rlerp", rlerp},   {"t_rsin", rsine},    {"t_rcos", rcosine},
    {"t_rsqrt", rsqrt1}, {"t_rsqrt2", rsqrt2}, {"t_rsqrt3", rsqrt3}, {"t_rsqrt4", rsqrt4}, {"t_rpow", rlerp},
    {"t_rpow2", rpow2},  {"t_rpow3", rpow3},   {"t_rpow4", rpow4},   {"t_pi", bounce1},    {"t_pi2", bounce2},
    {"t_pi3", bounce3},  {"t_pi4", bounce4},
}};

}  // namespace

// The match is exact, including case. Null is no error: it sends the caller to the script function
// of that name.
CurveFunction FindCurve(std::string_view name) {
  const auto found = std::ranges::find(curve_table, name, &NamedCurve::name);
  return found == curve_table.end() ? nullptr : found->function;
}

float EvalCurve(std::string_view name, float t) {
  if (name.empty()) return t;
  const std::optional<ScriptValues> results = CallScriptFunction(std::string(name), {static_cast<double>(t)}, 1);
  if (!results) return t;
  // Only a double counts as a number; an empty answer or another type gives 0.
  const double* number = results->empty() ? nullptr : std::get_if<double>(&results->front());
  return number ? static_cast<float>(*number) : 0;
}

}  // namespace tessar

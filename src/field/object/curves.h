#pragma once

#include <string_view>

namespace tessar {

/// Maps the elapsed share of a command, 0 to 1, to the weight of its target.
using CurveFunction = float (*)(float t);

/// The curve of the table with exactly that name, or null.
CurveFunction FindCurve(std::string_view name);

/// For a name that the table lacks: the script's global function of that name at `t`, 0 when it answers no number, and
/// `t` itself for the empty name or a call that fails (the script host logs it).
float EvalCurve(std::string_view name, float t);

/// A command's curve at `t`: its function when it has one, else the script function of its name.
inline float EvalCurve(CurveFunction curve, std::string_view name, float t) {
  return curve ? curve(t) : EvalCurve(name, t);
}

}  // namespace tessar

#pragma once

#include <cstdint>

/// Small arithmetic of the battle's rules.
namespace velmo::battle {

/// The remainder of x in [0, m): NaN when either is NaN or m is infinite; 0 when m is not positive; 0 or m for an
/// infinite x, by its sign.
double wrap_fmod(double x, double m);

/// The nearest integer, ties to even.
double round_half_even(double value);

/// The facing 0 to 3 of a direction angle (0 along +x, counter-clockwise, y growing south); 0 for NaN.
int32_t angle_to_direction4(double angle);

/// The facing along a step between cells; -1 for no step.
int32_t delta_to_direction4(int32_t dx, int32_t dy);

/// A uniform number in [-c, c] from the rules' own jitter generator.
double uniform_jitter(double c);

}  // namespace velmo::battle

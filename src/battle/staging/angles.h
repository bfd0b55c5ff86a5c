#pragma once

namespace velmo::battle {

/// The remainder of x in [0, m): NaN for a NaN x or m and for an infinite m; 0 for an m that is not positive; 0 or m
/// for an infinite x, by its sign.
float wrap_fmod(float x, float m);

}  // namespace velmo::battle

#pragma once

#include "effect/track/easing.h"

/// How far a particle or model has come, in seconds.
struct Age {
  double time;
  double lifetime;

  /// 0 at the start, 1 at the end.
  double Progress() const { return time / lifetime; }
};

/// One animated property: a function of the start value and the age, with no memory of earlier frames. The
/// interpolator (interpolators.h) says what the other members mean.
///
///     spark.posTrack = {BallisticVec3, EaseLinear, velocity, gravity};
template <class T>
struct STrack {
  T (*interp)(const STrack& track, T start, Age age) = nullptr;
  Ease ease = nullptr;
  T p1{};
  T p2{};
  int seed = 0;

  explicit operator bool() const { return interp != nullptr; }

  /// The track must be set.
  T At(T start, Age age) const { return interp(*this, start, age); }

  /// An empty track leaves `value` as it is.
  void Apply(T& value, T start, Age age) const {
    if (interp) value = At(start, age);
  }
};

#pragma once

#include "effect/track/track.h"
#include "platform/math/vector.h"

using FloatTrack = STrack<float>;
using Vec2Track = STrack<math::Vector2>;
using Vec3Track = STrack<math::Vector3>;
using Vec4Track = STrack<math::Vector4>;

// From the start value to `p1`, over the lifetime.
float LerpFloat(const FloatTrack& track, float start, Age age);
math::Vector2 LerpVec2(const Vec2Track& track, math::Vector2 start, Age age);
math::Vector3 LerpVec3(const Vec3Track& track, math::Vector3 start, Age age);
math::Vector4 LerpVec4(const Vec4Track& track, math::Vector4 start, Age age);

// On by `p1` for each eased second, whatever the lifetime.
float MoveFloat(const FloatTrack& track, float start, Age age);
math::Vector3 MoveVec3(const Vec3Track& track, math::Vector3 start, Age age);
math::Vector4 MoveVec4(const Vec4Track& track, math::Vector4 start, Age age);

/// Velocity `p1` and acceleration `p2`, in eased seconds.
math::Vector3 BallisticVec3(const Vec3Track& track, math::Vector3 start, Age age);

/// Rises from 0 to the start value until the progress is `p1`, holds it until `p2`, and falls back to 0.
float FadeProfile(const FloatTrack& track, float start, Age age);

/// Two hops that end `p1.x` and `p1.z` away. The first is `p1.y` high, the second half of that.
math::Vector3 BounceVec3(const Vec3Track& track, math::Vector3 start, Age age);

// These two are for something that is thrown up, flutters down and lies still from 60 % of its life on. They take no
// curve.

/// Up to `p1` and down to `p2`, swaying along x. Different values of `seed` sway out of step.
math::Vector3 RiseDriftVec3(const Vec3Track& track, math::Vector3 start, Age age);

/// Swings between the start value and `p1`, from the phase `p2.x` on through `p2.y` radians.
math::Vector2 PulseVec2(const Vec2Track& track, math::Vector2 start, Age age);

/// Swings an anchor about its quad: from the angle `start.x` to `start.y`, at a radius from `p1.x` to `p1.y`. Angle 0
/// lies towards the top edge, and π/2 towards the right one.
math::Vector2 ArcVec2(const Vec2Track& track, math::Vector2 start, Age age);

/// Around the start value. `p1` and `p2` are the azimuth, elevation and radius at the start and at the end.
math::Vector3 OrbitVec3(const Vec3Track& track, math::Vector3 start, Age age);

/// Towards the centre: at the eased progress e it lies `p1.x` e out, at the azimuth `p1.z` e + `p1.y` measured from the
/// z axis towards the x axis.
math::Vector3 SpiralVec3(const Vec3Track& track, math::Vector3 start, Age age);

/// The quadratic curve from the start value through the control point `p1` to `p2`.
math::Vector3 BezierVec3(const Vec3Track& track, math::Vector3 start, Age age);

/*
 * Computes an animated value from its start value, the track's parameters and the age, keeping
 * nothing between calls. Most functions ease the progress through the lifetime and use the result
 * as a blend factor, angle or distance; the Move family and BallisticVec3 ease the elapsed seconds
 * instead. Those that use the progress need a lifetime other than 0, and those that use the curve
 * need one set.
 */
#include "effect/track/interpolators.h"

#include <cmath>

#include "effect/track/paths.h"
#include "platform/math/angle.h"

using math::Vector2;
using math::Vector3;
using math::Vector4;

namespace {

// The parts of its life after which a fluttering thing is at its highest, and on the ground.
constexpr float risen = 0.15f;
constexpr float landed = 0.6f;

// Rescales the time between the top and the ground to 0 to 1: a progress of 0.375 gives 0.225 /
// 0.45 = 0.5.
float FallProgress(float progress) { return (progress - risen) / (landed - risen); }

template <class T>
T Lerp(const STrack<T>& track, T start, Age age) {
  return start + (track.p1 - start) * track.ease(age.Progress());
}

// Here p1 is a rate and not a destination: with EaseLinear, a p1 of 3 has added 6 after two
// seconds.
template <class T>
T Move(const STrack<T>& track, T start, Age age) {
  return start + track.p1 * track.ease(age.time);
}

}  // namespace

float LerpFloat(const FloatTrack& track, float start, Age age) { return Lerp(track, start, age); }
Vector2 LerpVec2(const Vec2Track& track, Vector2 start, Age age) { return Lerp(track, start, age); }
Vector3 LerpVec3(const Vec3Track& track, Vector3 start, Age age) { return Lerp(track, start, age); }
Vector4 LerpVec4(const Vec4Track& track, Vector4 start, Age age) { return Lerp(track, start, age); }

float MoveFloat(const FloatTrack& track, float start, Age age) { return Move(track, start, age); }
Vector3 MoveVec3(const Vec3Track& track, Vector3 start, Age age) { return Move(track, start, age); }
Vector4 MoveVec4(const Vec4Track& track, Vector4 start, Age age) { return Move(track, start, age); }

Vector3 BallisticVec3(const Vec3Track& track, Vector3 start, Age age) {
  const float seconds = track.ease(age.time);
  return start + track.p1 * seconds + track.p2 * (seconds * seconds / 2);
}

// The fall runs the same curve backwards. With p1 0.2, p2 0.8, a linear curve and a start value of
// 10, both 0.1 and 0.9 give 5.
float FadeProfile(const FloatTrack& track, float start, Age age) {
  const double progress = age.Progress();
  if (progress < track.p1) return start * track.ease(progress / track.p1);
  if (progress < track.p2) return start * track.ease(1);
  return start * track.ease((1 - progress) / (1 - track.p2));
}

Vector3 BounceVec3(const Vec3Track& track, Vector3 start, Age age) {
  constexpr float first_reach = 0.7f;
  // The whole part tells the hop: an eased progress of 0.75 gives 1.5, the middle of the second,
  // where the way is 0.85 and the height factor 0.5.
  const float hops = 2 * track.ease(age.Progress());
  const bool first = hops < 1;
  const float within_hop = first ? hops : hops - 1;
  const float way = first ? within_hop * first_reach : first_reach + within_hop * (1 - first_reach);
  const float height = std::sin(within_hop * math::pi) * (first ? 1 : 0.5f);
  return start + Vector3{way * track.p1.x, height * track.p1.y, way * track.p1.z};
}

Vector3 RiseDriftVec3(const Vec3Track& track, Vector3 start, Age age) {
  // The seed shifts the phase, 100 of it by one second or 4 radians. The phase stands still on the
  // way up and on the ground, at the times where the flutter begins and ends, so x does not jump
  // between the stages.
  const auto swayed = [&](Vector3 place, double phase) {
    constexpr double reach = 0.3, radians_a_second = 4, seeds_a_second = 100;
    place.x += static_cast<float>(reach * std::sin((track.seed / seeds_a_second + phase) * radians_a_second));
    return place;
  };
  const auto progress = static_cast<float>(age.Progress());
  // The root makes the rise fast at first and slower towards the top; the power below makes the
  // fall start gently.
  if (progress < risen) return swayed(lerp(start, track.p1, std::sqrt(progress / risen)), risen * age.lifetime);
  if (progress < landed) return swayed(lerp(track.p1, track.p2, std::pow(FallProgress(progress), 1.5f)), age.time);
  return swayed(track.p2, landed * age.lifetime);
}

Vector2 PulseVec2(const Vec2Track& track, Vector2 start, Age age) {
  const auto progress = static_cast<float>(age.Progress());
  if (progress >= landed) return start;
  // The phase moves only during the fall. A p2 of 0 and 2π makes two full swings and is back at
  // the start value on landing, where the early return takes over.
  const float phase = progress < risen ? track.p2.x : track.p2.x + FallProgress(progress) * track.p2.y;
  return lerp(start, track.p1, std::abs(std::sin(phase)));
}

Vector3 OrbitVec3(const Vec3Track& track, Vector3 start, Age age) {
  // The angles and the radius are blended, not the places, so the path curves around the start
  // value instead of cutting across.
  const auto [azimuth, elevation, radius] = lerp(track.p1, track.p2, track.ease(age.Progress()));
  return start + efEffect::Direction(azimuth, elevation) * radius;
}

Vector2 ArcVec2(const Vec2Track& track, Vector2 start, Age age) {
  const float eased = track.ease(age.Progress());
  const float angle = start.x + (start.y - start.x) * eased;
  const float radius = track.p1.x + (track.p1.y - track.p1.x) * eased;
  return {radius * std::sin(angle), -radius * std::cos(angle)};
}

Vector3 SpiralVec3(const Vec3Track& track, Vector3 start, Age age) {
  const float eased = track.ease(age.Progress());
  // With p1 of 4, 0 and π, an eased progress of 0.5 lies 2 units out along the x axis.
  const float angle = track.p1.z * eased + track.p1.y;
  const float radius = track.p1.x * eased;
  return start + Vector3{radius * std::sin(angle), 0, radius * std::cos(angle)};
}

Vector3 BezierVec3(const Vec3Track& track, Vector3 start, Age age) {
  return efEffect::Bezier(start, track.p1, track.p2, track.ease(age.Progress()));
}

/*
 * Evaluates the interpolation tracks and the tick counter at chosen times and compares them with
 * values worked out by hand. A track is a plain value: a start, a time and a lifetime go in and a
 * place, size or alpha comes out, so no effect has to run.
 */
#include <gtest/gtest.h>

#include "effect/track/interpolators.h"
#include "effect/track/ticks.h"
#include "platform/math/angle.h"
#include "platform/support/near.h"

namespace {

using math::pi;
using math::Vector3;

TEST(Tracks, PathsPassThroughTheirLandmarks) {
  constexpr Vector3 start{1, 2, 3};
  constexpr double lifetime = 2;
  // The second hop is half as high as the first, 2 against 4 above the start.
  const Vec3Track bounce{BounceVec3, EaseLinear, {10, 4, -10}};
  const Vec3Track flutter{RiseDriftVec3, nullptr, {0, 9, 0}, {5, 1, 0}, -120};  // In step again as it lands.
  // The lerp is at half its lifetime, squared to 0.25, so x is 1 + 4 * 0.25 = 2. The move ignores
  // the lifetime: 0.25 s has the root 0.5, and x is 1 + 4 * 0.5 = 3. The throw is at 2 + 10 * 0.5
  // - 10 * 0.25 = 4.5.
  const struct {
    const char* what;
    Vec3Track track;
    double time;
    Vector3 place;
  } cases[] = {
      {"a lerp is eased over the lifetime", {LerpVec3, EaseSquare, {5, 2, 3}}, 1, {2, 2, 3}},
      {"a move is eased over seconds", {MoveVec3, EaseSqrt, {4, 0, 0}}, 0.25, {3, 2, 3}},
      {"the top of a throw", {BallisticVec3, EaseLinear, {0, 10, 0}, {0, -20, 0}}, 0.5, {1, 4.5f, 3}},
      {"the top of the first hop", bounce, 0.5, {4.5f, 6, -0.5f}},
      {"between the hops", bounce, 1, {8, 2, -4}},
      {"the top of the second hop", bounce, 1.5, {9.5f, 4, -5.5f}},
      {"the top of a flutter", flutter, 0.3, {0.13276f, 9, 0}},
      {"a quarter of its fall", flutter, 0.525, {0.49679f, 8, 0}},
      {"on the ground", flutter, 1.9, {5, 1, 0}},
      {"half an orbit", {OrbitVec3, EaseLinear, {0, 0, 2}, {pi, pi / 3, 6}}, 1, {1, 4, 6.4641f}},
      {"a spiral that holds", {SpiralVec3, EaseHoldFall, {2, 0, pi / 2}}, 0.2, {3, 2, 3}},
      {"halfway in", {SpiralVec3, EaseHoldFall, {2, 0, pi / 2}}, 0.8, {1.70711f, 2, 3.70711f}},
      {"in the centre", {SpiralVec3, EaseHoldFall, {2, 0, pi / 2}}, 1.6, start},
      {"the middle of a curve", {BezierVec3, EaseLinear, {1, 6, 3}, {5, 2, 3}}, 1, {2, 4, 3}},
  };
  for (const auto& c : cases) EXPECT_TRUE(Near(c.track.At(start, {c.time, lifetime}), c.place)) << c.what;
}

TEST(Tracks, ALateRiseWaitsUntilTwoThirdsAreOver) {
  for (const auto& [x, eased] : {std::pair{0.5, 0.0}, {0.825, 0.5}, {1, 1}}) EXPECT_NEAR(EaseLateRise(x), eased, 1e-6);
}

TEST(Tracks, AFadeRisesHoldsAndFalls) {
  // Of 10 seconds the rise takes 2 and the fall begins at 6. At 1 and at 8 the fade is halfway,
  // which squares to 0.25 and gives 0.8 * 0.25 = 0.2.
  const FloatTrack fade{FadeProfile, EaseSquare, 0.2f, 0.6f};
  for (const auto& [time, alpha] : {std::pair{0.0, 0.0}, {1, 0.2}, {4, 0.8}, {8, 0.2}, {10, 0}}) {
    EXPECT_NEAR(fade.At(0.8f, {time, 10}), alpha, 1e-6) << time;
  }
  EXPECT_EQ((FloatTrack{FadeProfile, EaseLinear, 0, 1}.At(1, {0, 1})), 1) << "no rise, no division by 0";
}

TEST(Tracks, APulseFlipsOnlyUntilItLands) {
  const Vec2Track pulse{PulseVec2, nullptr, {0, 4}, {pi / 6, pi * 2 / 3}};
  for (const auto& [time, width] : {std::pair{0.1, 2.0}, {0.375, 0}, {0.7, 4}}) {
    EXPECT_NEAR(pulse.At({4, 4}, {time, 1}).x, width, 1e-5) << time;
  }
}

TEST(Tracks, AnArcSwingsAnAnchorAroundItsQuad) {
  // The start holds the two angles, 0 and pi; halfway, at pi / 2, the anchor is (1, 0).
  const Vec2Track arc{ArcVec2, EaseLinear, {1, 1}};
  for (const auto& [time, anchor] : {std::pair{0.0, math::Vector2{0, -1}}, {1, {1, 0}}, {2, {0, 1}}}) {
    const math::Vector2 at = arc.At({0, pi}, {time, 2});
    EXPECT_NEAR(at.x, anchor.x, 1e-6) << time;
    EXPECT_NEAR(at.y, anchor.y, 1e-6) << time;
  }
}

TEST(Ticks, CountTheMultiplesThatAStepPassed) {
  // Multiples are counted after now - dt and up to now: from 0.13 to 0.35 these are 0.2 and 0.3.
  // An interval that is zero, negative, infinite or no number never ticks.
  const struct {
    double interval, now, dt;
    uint32_t count;
  } cases[] = {{0.1, 0.33, 0.05, 1}, {0.1, 0.32, 0.01, 0}, {0.1, 0.35, 0.22, 2}, {0.1, 0, 0, 0},
               {0, 5, 1, 0},         {-0.1, 5, 1, 0},      {NAN, 5, 1, 0},       {INFINITY, 5, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(CountIntervalTicks(c.interval, c.now, c.dt), c.count) << c.interval;
}

}  // namespace

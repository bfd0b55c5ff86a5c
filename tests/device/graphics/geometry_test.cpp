/*
 * Checks the geometry helpers against answers worked out by hand: rotations between directions,
 * headings on a circle, triangles and lines, and depth priorities. The tests share nothing but
 * three unit axes, so they run in any order. Expected angles are written in degrees and converted.
 */
#include <gtest/gtest.h>

#include "device/graphics/geometry/depth_priority.h"
#include "device/graphics/geometry/headings.h"
#include "device/graphics/geometry/proximity.h"
#include "device/graphics/geometry/rotations.h"
#include "platform/support/near.h"

namespace {

using math::to_radians;
using math::Vector3;

constexpr Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

TEST(Rotations, TurnOneDirectionOntoAnother) {
  // Equal and opposite directions have a zero cross product, so the axis for x to -x must come
  // from elsewhere.
  const std::pair<Vector3, Vector3> cases[] = {{x, y}, {x, x}, {x, -x}, {y, -y}, {x, normalize(Vector3{-1, 1, 0})}};
  for (const auto& [from, to] : cases) {
    EXPECT_TRUE(Near(transform_normal(from, RotationAxisBetween(from, to).ToMatrix()), to));
  }
}

TEST(Rotations, RightAngleSurvivesRounding) {
  // The cross product here is slightly longer than one, outside the domain of an arcsine.
  EXPECT_FLOAT_EQ(RotationAxisBetween(x * 1.0000002f, y).angle, math::half_pi);
}

TEST(Rotations, CarryTheUpVectorAlong) {
  for (const math::Matrix& turn :
       {RotationBetweenMatrix(z, y, x, z), to_matrix(RotationBetweenQuaternion(z, y, x, z))}) {
    EXPECT_TRUE(Near(transform_normal(z, turn), x, 1e-3f));
    EXPECT_TRUE(Near(transform_normal(y, turn), z, 1e-3f));
  }
}

TEST(Rotations, OrthogonalVectorFallsBackOnTheAxes) {
  // Without its part along y, {3, 5, 0} leaves {3, 0, 0}, which normalises to x. Parallel
  // arguments leave nothing, hence the axes below.
  EXPECT_TRUE(Near(OrthogonalVector(y, {3, 5, 0}), x));
  EXPECT_TRUE(Near(OrthogonalVector(x, x), y));
  EXPECT_TRUE(Near(OrthogonalVector(y, y), z));
}

TEST(Headings, WrapAndMeasure) {
  EXPECT_NEAR(WrapAngle(-z), to_radians(270), 1e-6);
  EXPECT_NEAR(AngleDistance(to_radians(350), to_radians(10)), to_radians(20), 1e-6);
  EXPECT_NEAR(AngleDistance(to_radians(-720), to_radians(270)), to_radians(90), 1e-6);
}

TEST(Headings, ClampToTheNearerEndOfAnArc) {
  const struct {
    // An arc across zero has its end unwrapped: 350 to 10 becomes 350 to 370, so 5 counts as 365
    // and its ratio is 15 / 20 = 0.75. The ratio is not clamped: 20 gives 30 / 20 = 1.5.
    float angle, start, end, clamped, ratio;
  } cases[] = {{5, 350, 10, 365, 0.75f}, {20, 350, 10, 370, 1.5f},  {340, 350, 10, 350, -0.5f},
               {350, 10, 50, 10, -0.5f}, {10, 310, 350, 350, 1.5f}, {20, 10, 50, 20, 0.25f}};
  for (const auto& c : cases) {
    const ArcPosition position = ClampAngleToArc(to_radians(c.angle), to_radians(c.start), to_radians(c.end));
    EXPECT_NEAR(position.clamped, to_radians(c.clamped), 1e-5) << c.angle;
    EXPECT_NEAR(position.ratio, c.ratio, 1e-4) << c.angle;
  }
}

TEST(Proximity, TriangleHoldsItsEdgesAndIgnoresHeight) {
  EXPECT_TRUE(PointInTriangleXZ({0.5f, 9, 0.5f}, {}, x, z));
  EXPECT_TRUE(PointInTriangleXZ({0.2f, 0, 0.1f}, {}, z, x));
  EXPECT_FALSE(PointInTriangleXZ({0.6f, 0, 0.5f}, {}, x, z));
  EXPECT_FALSE(PointInTriangleXZ({-0.1f, 0, 0.5f}, {}, x, z));
  // Two equal corners leave no area, so even a corner is outside.
  EXPECT_FALSE(PointInTriangleXZ({}, {}, x, x));
}

TEST(Proximity, FindsWhereTwoLinesPass) {
  // The closest point x = 3 lies beyond the second point given, x = 2: these are endless lines,
  // not segments.
  const ClosestPoints skew = ClosestPointsOfLines({}, x * 2, {3, 1, -1}, {3, 1, 3});
  EXPECT_TRUE(skew.unique);
  EXPECT_TRUE(Near(skew.on_a, {3, 0, 0}));
  EXPECT_TRUE(Near(skew.on_b, {3, 1, 0}));
  EXPECT_FALSE(ClosestPointsOfLines({}, x, y, x + y).unique);
}

TEST(DepthPriority, FollowsItsCurveWithinTheRange) {
  using velmo::renderer::depth_priority;
  // The span, 4294901761, becomes 4294901760 as a float, and low plus that is high - 1.
  constexpr int64_t low = -2147450881, high = 2147450880;
  EXPECT_EQ(depth_priority(0, low, high), high - 1);  // the range is rounded to single precision
  EXPECT_EQ(depth_priority(0, -5, 1000), 1000);
  EXPECT_EQ(depth_priority(-1, low, high), high);
  EXPECT_EQ(depth_priority(1, low, high), low);
  EXPECT_EQ(depth_priority(2, low, high), low);
  EXPECT_EQ(depth_priority(0.5f, 0, 1000), 870);
}

}  // namespace

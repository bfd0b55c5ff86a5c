/*
 * Checks that knife_angle turns degrees into radians within one turn and mirrors the angle when
 * the direction is negative.
 */
#include "battle/staging/effects/hit_looks.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using velmo::battle::looks::knife_angle;

TEST(HitLooks, AKnifeHitsAngleIsInDegreesAndMirroredOnAMarkTheOtherWayRound) {
  constexpr float degree = std::numbers::pi_v<float> / 180;
  // An angle of -30 becomes 360 - 30 = 330, and a negative direction mirrors it back to 30.
  const struct {
    float angle, direction, degrees;
  } cases[] = {{30, 0.5f, 30}, {30, -0.5f, 330}, {-30, 0.5f, 330}, {-30, -0.5f, 30}, {0, 0, 0}, {90, -1, 270}};
  for (const auto& c : cases) {
    EXPECT_NEAR(knife_angle(c.angle, c.direction), c.degrees * degree, 1e-5f) << c.angle << " " << c.direction;
  }
}

}  // namespace

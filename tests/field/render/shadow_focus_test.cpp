#include "field/render/shadow_focus.h"

#include <gmock/gmock.h>

#include "field/render/shadow_map.h"

namespace {

using math::Vector3;

TEST(RayBoxExit, GivesWhereARayLeavesTheBox) {
  const math::Box box{{-1, -1, -1}, {1, 1, 1}};
  const struct {
    Vector3 origin, direction;
    std::optional<Vector3> exit;
  } cases[] = {{{0, 0, 0}, {1, 0, 0}, Vector3{1, 0, 0}}, {{-5, 0.5f, 0}, {1, 0, 0}, Vector3{1, 0.5f, 0}},
               {{-5, 2, 0}, {1, 0, 0}, std::nullopt},    {{0, 0, 3}, {0, 0, 1}, std::nullopt},
               {{0, -3, 0}, {0, 2, 2}, std::nullopt},    {{0, -2, 0}, {0, 1, 0.5f}, Vector3{0, 0, 1}}};
  for (const auto& c : cases) {
    const auto exit = RayBoxExit(c.origin, c.direction, box);
    ASSERT_EQ(exit.has_value(), c.exit.has_value()) << c.origin.x << " " << c.origin.y;
    if (exit) {
      EXPECT_EQ(*exit, *c.exit);
    }
  }
}

TEST(JoinEdgeLoop, ClosesACutAndEndsWhereNoEdgeGoesOn) {
  ShadowFaces faces;
  JoinEdgeLoop(faces,
               {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 0, 1.0005f}}, {{0, 0, 1}, {0, 0, 0}}});
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_THAT(faces[0], testing::SizeIs(4));

  // Two edges that meet nothing else: the loop stops instead of searching for ever.
  faces.clear();
  JoinEdgeLoop(faces, {{{0, 0, 0}, {1, 0, 0}}, {{5, 5, 5}, {6, 6, 6}}, {{7, 7, 7}, {8, 8, 8}}});
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_THAT(faces[0], testing::SizeIs(1));
  // Fewer than three edges close nothing.
  faces.clear();
  JoinEdgeLoop(faces, {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 0}}});
  EXPECT_TRUE(faces.empty());
}

/// A camera 40 units south of the origin, looking north and slightly down.
math::Matrix ViewProjection() {
  return math::Matrix::look_at({0, 10, -40}, {0, 0, 0}, {0, 1, 0}) * math::Matrix::perspective_fov(0.8f, 1.5f, 1, 200);
}

TEST(ComputeShadowFocus, KeepsTheSeenPartOfTheBoxAndWhatCastsIntoIt) {
  const math::Box box{{-10, -2, -10}, {10, 5, 10}};
  const Vector3 light = normalize(Vector3{0.5f, -1, 0.2f});
  const ShadowPoints points = ComputeShadowFocus(box, light, ViewProjection());
  ASSERT_GE(points.size(), 8u);
  for (const Vector3& p : points) {
    EXPECT_GE(p.x, -10.02f);
    EXPECT_LE(p.x, 10.02f);
    EXPECT_GE(p.y, -2.02f);
    EXPECT_LE(p.y, 5.02f);
  }
  // The second half are the exits towards the light: on the box's top or sides.
  const Vector3 exit = points.back();
  EXPECT_TRUE(std::fabs(exit.y - 5) < 1e-3f || std::fabs(std::fabs(exit.x) - 10) < 1e-3f ||
              std::fabs(std::fabs(exit.z) - 10) < 1e-3f);
}

TEST(ComputeShadowFocus, CutsAtTheMirrorOfABoxThatDoesNotHoldTheOrigin) {
  // The planes lie at the absolute values of the box's sides, so a box above y = 3 keeps the view down to y = -3.
  const math::Box box{{-10, 3, -10}, {10, 8, 10}};
  const ShadowPoints points = ComputeShadowFocus(box, {0, -1, 0}, ViewProjection());
  ASSERT_FALSE(points.empty());
  float lowest = 0;
  for (const Vector3& p : points) lowest = std::min(lowest, p.y);
  EXPECT_NEAR(lowest, -3, 1e-3f);
}

TEST(ShadowMapFormat, TakesR32FWithoutR16FAndNothingWithoutEither) {
  EXPECT_EQ(CShadowMap::ChooseFormat([](gfx::Format) { return true; }), gfx::Format::R16F);
  EXPECT_EQ(CShadowMap::ChooseFormat([](gfx::Format f) { return f == gfx::Format::R32F; }), gfx::Format::R32F);
  EXPECT_EQ(CShadowMap::ChooseFormat([](gfx::Format) { return false; }), std::nullopt);
}

}  // namespace

/*
 * Fixes the conventions of the math library by sending points through it: left-handed turns, row
 * vectors multiplied from the left, and depth from 0 to 1. Matrices, quaternions and decomposed
 * transformations must move a point to the same place.
 */
#include <gtest/gtest.h>

#include "platform/math/bounds.h"
#include "platform/math/matrix.h"
#include "platform/math/plane.h"
#include "platform/math/quaternion.h"
#include "platform/math/ray.h"
#include "platform/support/near.h"

namespace math {
namespace {

TEST(Rotation, IsLeftHandedInEveryForm) {
  const Vector3 point{1, 2, 3};
  const struct {
    Matrix matrix;
    // The axes have length 5, so the axis forms must normalise them.
    Vector3 axis, turned;
  } cases[] = {{Matrix::rotation_x(half_pi), {5, 0, 0}, {1, -3, 2}},
               {Matrix::rotation_y(half_pi), {0, 5, 0}, {3, 2, -1}},
               {Matrix::rotation_z(half_pi), {0, 0, 5}, {-2, 1, 3}}};
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(transform_coord(point, c.matrix), c.turned));
    EXPECT_TRUE(Near(transform_coord(point, Matrix::rotation_axis(c.axis, half_pi)), c.turned));
    EXPECT_TRUE(Near(transform_coord(point, to_matrix(Quaternion::rotation_axis(c.axis, half_pi))), c.turned));
  }
}

TEST(Rotation, RollsThenPitchesThenYaws) {
  const Matrix matrix = Matrix::rotation_yaw_pitch_roll(half_pi, half_pi, pi);
  const Matrix from_quaternion = to_matrix(Quaternion::rotation_yaw_pitch_roll(half_pi, half_pi, pi));
  // Roll by pi takes (1, 2, 3) to (-1, -2, 3), pitch makes it (-1, -3, -2) and yaw (-2, -3, 1).
  EXPECT_TRUE(Near(transform_coord({1, 2, 3}, matrix), {-2, -3, 1}));
  EXPECT_TRUE(Near(transform_coord({1, 2, 3}, from_quaternion), {-2, -3, 1}));
}

TEST(Rotation, SlerpTakesTheShorterArc) {
  // 270 degrees one way is 90 the other, so a third of the shorter arc is -30 degrees.
  const Quaternion third = slerp({}, Quaternion::rotation_axis({0, 1, 0}, to_radians(270)), 1 / 3.0f);
  EXPECT_TRUE(Near(transform_coord({0, 0, 1}, to_matrix(third)), {-0.5f, 0, 0.866025f}));
}

TEST(Transformation, UsesItsCentresAndComesApartAgain) {
  // Scaling about x = 1 takes (2, 3, 1) to (-1, 3, 1), the half turn about y = 1 gives (1, -1, 1),
  // and the translation adds 5 to z.
  const Matrix matrix = to_matrix(Transformation{.scaling_center = {1, 0, 0},
                                                 .scaling = {-2, 1, 1},
                                                 .rotation_center = {0, 1, 0},
                                                 .rotation = Quaternion::rotation_axis({0, 0, 1}, pi),
                                                 .translation = {0, 0, 5}});
  EXPECT_TRUE(Near(transform_coord({2, 3, 1}, matrix), {1, -1, 6}));
  EXPECT_TRUE(Near(transform_coord({2, 3, 1}, to_matrix(decompose(matrix))), {1, -1, 6}));
  EXPECT_TRUE(Near(transform_coord({1, -1, 6}, *inverse(matrix)), {2, 3, 1}));
  EXPECT_FALSE(inverse(Matrix::scaling({1, 0, 1})));
}

TEST(Projection, MapsTheViewOntoTheViewportAndBack) {
  const Matrix view = Matrix::look_at({5, 0, 0}, {0, 0, 0}, {0, 1, 0});
  const Matrix to_clip = view * Matrix::perspective_fov(half_pi, 2, 1, 5);
  const Rect viewport{10, 20, 210, 120};
  // From x = 5 looking towards the origin, the point is 1 deep, 2 right and 1 up: the top right
  // corner of the near plane at aspect 2.
  EXPECT_TRUE(Near(project({4, 1, 2}, to_clip, viewport), {210, 20, 0}));
  EXPECT_TRUE(Near(unproject({10, 120, 1}, to_clip, viewport), {0, -5, -10}));
  EXPECT_TRUE(Near(transform_coord({4, 0, 3}, Matrix::orthographic_off_center(0, 4, 2, 0, 1, 5)), {1, 1, 0.5f}));
}

TEST(Plane, MeetsLinesAndMirrors) {
  const Plane floor = Plane::from_points({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
  EXPECT_EQ(floor, (Plane{0, 1, 0, -2}));
  // The arguments are two points of an endless line; it meets the plane at -2 times the step,
  // behind the first point.
  EXPECT_TRUE(Near(*intersect_line(floor, {0, 4, 0}, {1, 5, 0}), {-2, 2, 0}));
  EXPECT_FALSE(intersect_line(floor, {0, 4, 0}, {1, 4, 0}));
  EXPECT_TRUE(Near(transform_coord({1, 5, 3}, reflection(floor)), {1, -1, 3}));
}

TEST(Ray, HitsWhatLiesAhead) {
  const Vector3 a{0, 0, 0}, b{4, 0, 0}, c{0, 0, 4};
  const auto hit = intersect_triangle({{1, 6, 2}, {0, -2, 0}}, a, b, c);
  ASSERT_TRUE(hit);
  // The distance counts lengths of the direction, which is not normalised: 6 down in steps of 2
  // gives 3.
  EXPECT_TRUE(Near({hit->u, hit->v, hit->distance}, {0.25f, 0.5f, 3}));
  EXPECT_TRUE(intersect_triangle({{2, -1, 2}, {0, 1, 0}}, a, b, c)) << "an edge, from behind";
  EXPECT_FALSE(intersect_triangle({{1, 6, 2}, {0, 1, 0}}, a, b, c));
  // Here u + v = 0.75 + 0.5 exceeds 1, past the slanted edge.
  EXPECT_FALSE(intersect_triangle({{3, 6, 2}, {0, -1, 0}}, a, b, c));

  const Box box{{1, 1, 1}, {2, 2, 2}};
  EXPECT_TRUE(hits_box({{0, 0, 1.5f}, {1, 1, 0}}, box));
  EXPECT_FALSE(hits_box({{0, 0, 1.5f}, {-1, -1, 0}}, box));
  EXPECT_FALSE(hits_box({{0, 0, 3}, {1, 1, 0}}, box));
}

TEST(Bounds, CentreTheSphereOnTheMean) {
  const Vector3 points[] = {{0, 0, 0}, {0, 0, 0}, {6, 0, 0}};
  // The repeated point counts twice, so the mean is 2 and not the midpoint 3; the radius reaches
  // the farthest point, 4 away.
  EXPECT_TRUE(Near(bounding_sphere(points).center, {2, 0, 0}));
  EXPECT_FLOAT_EQ(bounding_sphere(points).radius, 4);
  EXPECT_EQ(normalize(Vector3{}), Vector3{});
}

}  // namespace
}  // namespace math

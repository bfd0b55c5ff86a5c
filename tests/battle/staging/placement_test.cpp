/*
 * Checks where an effect's marks are placed for each form of the "to" parameter. A recording
 * handler stands in for a real effect: it runs through `run_handler` as any other and adds what it
 * was given on each mark to the list `seen`. Run clears that list, builds a context from the
 * fixture's actor mark and target markers, and returns the marks. Expected points come from the
 * same ground and body functions that the battle offers, mostly with a small lift of 0.01 on top.
 */
#include "battle/staging/effects/placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/grid/grid.h"
#include "battle/staging/effects/handler.h"
#include "battle/staging/marks/mark.h"
#include "battle/staging/staging_scene.h"

namespace {

using namespace velmo::battle;
using velmo::grid::grid_f;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
// The full span of a ratio given for a point on the ground: 0 is the ground and 1 is this far
// above it.
constexpr float two_levels = 2 * velmo::grid::level_height;

struct seen_t {
  math::Vector3 P;
  float S;
  float D;
  math::Vector3 O;
};
// Lives outside the fixture because the recorder's lambda captures nothing and can reach only
// static data. It has to be emptied before each run that is to be looked at alone.
std::vector<seen_t> seen;

/// A handler that makes nothing and notes what it was given on each mark.
constexpr effect_row_t recorder = reads().scale(3).dir(0).from().each([](const effect_at_t& at) {
  seen.push_back({at.P, at.S, at.D, at.O});
});

// Both markers are built over the same targets, yet each keeps positions of its own.
class Placement : public StagingScene {
 protected:
  Placement() { seen.clear(); }

  /// Runs the recorder once, on a context of its own.
  std::vector<seen_t> Run(std::string_view json, grid_f point = {6, 9}, std::vector<grid_f> cells = {}) {
    // The list is returned by value, so the results of two runs can be compared side by side.
    seen.clear();
    effect_context_t context(user_mark, point, std::move(cells), targets_b, targets_a);
    context.params = json.empty() ? nullptr : Params(json);
    run_handler(recorder, context);
    return seen;
  }

  static math::Vector3 Ground(grid_f p) { return velmo::grid::to_world_f(p, nan); }
  static math::Vector3 Up(math::Vector3 p, float y) { return {p.x, p.y + y, p.z}; }

  mark_t user_mark = mark_t::on_unit(actor.get());
  weak_units_marker_t targets_a{target_list};
  weak_units_marker_t targets_b{target_list};
};

void ExpectNear(math::Vector3 actual, math::Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A cell number out of range is held to the nearest end: of three cells, 7 takes the last and -2
// the first. Counting round would give another cell for 7. A word in place of the ratio counts as
// no lift, and without cells the target point is used, with the ratio 0.5 when none is given.
TEST_F(Placement, OnePointOnTheTargetPointOrACellLiftedByRatioOfTwoLevels) {
  const grid_f point{6, 9};
  const std::vector<grid_f> cells{{1, 1}, {2, 3}, {4, 5}};
  const struct {
    const char* to;
    math::Vector3 at;
  } cases[] = {
      {"", Up(Ground(point), 0.01f)},
      {R"({"to": 0.5})", Up(Ground(point), 0.5f * two_levels + 0.01f)},
      {R"({"to": [4, 0.0], "to_no": 7})", Up(Ground(cells[2]), 0.01f)},
      {R"({"to": [4, 1], "to_no": -2})", Up(Ground(cells[0]), two_levels + 0.01f)},
      {R"({"to": [0, "a word"]})", Up(Ground(point), 0.01f)},
  };
  for (const auto& c : cases) {
    const auto marks = Run(c.to, point, cells);
    ASSERT_EQ(marks.size(), 1u) << c.to;
    ExpectNear(marks[0].P, c.at, c.to);
  }
  ExpectNear(Run(R"({"to": [4]})", point).at(0).P, Up(Ground(point), 0.5f * two_levels + 0.01f), "no positions");
}

// The ratio runs from the foot at 0 to the head at 1, and is 0.5 when left out. There is one mark
// for each of the three targets, in their order.
TEST_F(Placement, OnEveryTargetAtARatioOfItsBody) {
  const struct {
    const char* to;
    float t;
  } cases[] = {
      {R"({"to": [5]})", 0.5f}, {R"({"to": [6, 0]})", 0}, {R"({"to": [6, 1]})", 1}, {R"({"to": [9, 0.25]})", 0.25f}};
  for (const auto& c : cases) {
    const auto marks = Run(c.to);
    ASSERT_EQ(marks.size(), 3u) << c.to;
    for (size_t k = 0; k < marks.size(); ++k) {
      const body_t body = BodyOf(targets[k]);
      ExpectNear(marks[k].P, Up(body.foot + (body.head - body.foot) * c.t, 0.01f), c.to);
    }
  }
}

TEST_F(Placement, AtTheCentreOfTheTargetsOrTheRaisedPointWithoutThem) {
  std::vector<math::Vector3> middles;
  for (const auto& target : targets) middles.push_back(body_lerp(BodyOf(target), 0.5f));
  const math::Vector3 centre = (middles[0] + middles[1] + middles[2]) * (1.0f / 3);
  ExpectNear(Run(R"({"to": [3]})").at(0).P, Up(centre, 0.01f), "three targets");

  targets.clear();
  target_list.clear();
  // A marker made after the lists are emptied, because the fixture's own two were built from the
  // full list. This is also why Run cannot be used here.
  weak_units_marker_t none(target_list);
  effect_context_t context(user_mark, {6, 9}, {}, none, none);
  context.params = Params(R"({"to": [3]})");
  seen.clear();
  run_handler(recorder, context);
  ExpectNear(seen.at(0).P, Up(Ground({6, 9}), 0.5f * two_levels + 0.01f), "no target");
}

TEST_F(Placement, OnTheFirstTargetThatStandsInsideWhenThePointDoes) {
  ExpectNear(Run(R"({"to": [1]})").at(0).P, Up(body_lerp(BodyOf(targets[0]), 0.5f), 0.01f), "inside");
  // A NaN point lies in no cell, so no target is found and the mark itself comes out as NaN.
  EXPECT_TRUE(std::isnan(Run(R"({"to": [1]})", {nan, nan}).at(0).P.x)) << "no target stands outside";
}

// The type of the second value matters: `true` asks for the height of the body's middle plus the
// unit's offset, measured from the ground and without the small lift, while the number 1 is an
// ordinary ratio and gives the head.
TEST_F(Placement, OnTheActorRaisedToTheOriginOfTravellingEffects) {
  const body_t body = BodyOf(actor);
  const math::Vector3 ground = velmo::grid::ground_at(body.foot.x, body.foot.z, nan);
  const float origin_height = body_lerp(body, 0.5f).y - body.foot.y + actor->appearance->height_offset;
  ExpectNear(Run(R"({"to": [2, true]})").at(0).P, Up(ground, origin_height), "raised");
  ExpectNear(Run(R"({"to": [2, 1]})").at(0).P, Up(body.head, 0.01f), "at its head");
}

// The places are random, so twenty rounds are checked against the bounds instead of fixed points.
TEST_F(Placement, ScatteredAroundEachTargetBetweenAQuarterAndThreeQuartersUp) {
  for (int round = 0; round < 20; ++round) {
    const auto marks = Run(R"({"to": [7]})");
    ASSERT_EQ(marks.size(), 3u);
    for (size_t k = 0; k < marks.size(); ++k) {
      const body_t body = BodyOf(targets[k]);
      // The ratio is worked back from the height, and the distance is then measured from the
      // body's axis at that same ratio.
      const float t = (marks[k].P.y - body.foot.y) / (body.head.y - body.foot.y);
      EXPECT_GE(t, 0.25f - 1e-4f);
      EXPECT_LE(t, 0.75f + 1e-4f);
      const math::Vector3 base = body_lerp(body, t);
      const float away = std::hypot(marks[k].P.x - base.x, marks[k].P.z - base.z);
      EXPECT_NEAR(away, 0.4f * velmo::grid::cell_size, 1e-3f) << "on the rim, without the lift";
    }
  }
}

// The third value moves the mark sideways by that many cells, at a right angle to the line from
// the actor. The dot product shows that the distance along the line is kept, and the cross product
// that the shift is one cell; its absolute value leaves the side open.
TEST_F(Placement, ASideShiftKeepsTheDistanceAlongTheLineFromTheActor) {
  const math::Vector3 user = actor->puppet->position();
  const auto plain = Run(R"({"to": [6, 0.25]})");
  const auto shifted = Run(R"({"to": [6, 0.25, 1]})");
  ASSERT_EQ(shifted.size(), 3u);
  for (size_t k = 0; k < shifted.size(); ++k) {
    const math::Vector2 along = math::normalize(math::Vector2{plain[k].P.x - user.x, plain[k].P.z - user.z});
    const math::Vector2 moved{shifted[k].P.x - user.x, shifted[k].P.z - user.z};
    const float distance = std::hypot(plain[k].P.x - user.x, plain[k].P.z - user.z);
    EXPECT_NEAR(math::dot(moved, along), distance, 1e-3f);
    EXPECT_NEAR(std::abs(moved.x * along.y - moved.y * along.x), velmo::grid::cell_size, 1e-3f);
  }
}

// Form 5 writes to `targets_a` and form 6 to `targets_b`. The second run must not overwrite the
// head height that the first one left.
TEST_F(Placement, TheTwoMarkersKeepTheirOwnPositions) {
  effect_context_t context(user_mark, {6, 9}, {}, targets_b, targets_a);
  context.params = Params(R"({"to": [5, 1]})");
  run_handler(recorder, context);
  context.params = Params(R"({"to": [6, 0]})");
  run_handler(recorder, context);
  EXPECT_EQ(targets_a.front()->pos.y, BodyOf(targets[0]).head.y + 0.01f);
  EXPECT_EQ(targets_b.front()->pos.y, BodyOf(targets[0]).foot.y + 0.01f);
}

}  // namespace

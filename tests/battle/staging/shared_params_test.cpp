/*
 * Checks how a step's parameters become scales, colours, positions, directions and angles. Each
 * test packs a JSON object through `With`, which points one shared context at it, and passes that
 * context to a reader. Scales and directions take a second step: the reader returns a mode and a
 * value, which are then resolved against a mark. Expected results are worked out from the bodies,
 * facings and cells of the placed units.
 */
#include "battle/staging/effects/shared_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/staging/staging_scene.h"
#include "platform/math/angle.h"
#include "platform/math/bounds.h"

namespace {

using namespace velmo::battle;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

class SharedParams : public StagingScene {
 protected:
  // An empty string stands for a step with no parameters at all, a null pointer. Every call
  // returns the same context and replaces its parameters, so a reference kept from an earlier call
  // sees the new ones.
  effect_context_t& With(std::string_view json) {
    context.params = json.empty() ? nullptr : Params(json);
    return context;
  }

  float HalfBody(const unit_ptr& unit) const {
    const body_t body = BodyOf(unit);
    return 0.5f * math::length(body.head - body.foot);
  }

  // Members are initialised in this order, after the base has placed the actor and filled
  // `target_list`. The context takes the mark and the marker, so it has to come last.
  mark_t user_mark = mark_t::on_unit(actor.get());
  weak_units_marker_t marker{target_list};
  effect_context_t context{user_mark, {6, 9}, {}, marker, marker};
};

TEST_F(SharedParams, WithoutParametersEveryReaderGivesItsDefault) {
  effect_context_t& c = With("");
  EXPECT_EQ(mark_scale(read_scale(c, 3), *marker.front()), 3);
  EXPECT_EQ(read_color(c), 0);
  EXPECT_EQ(read_to_no(c), 0);
  EXPECT_EQ(param_double(c, "time", 0.25), 0.25);
  const body_t body = BodyOf(actor);
  EXPECT_EQ(from_position(c), body_lerp(body, 0.5f)) << "half way up the actor, not led";
}

TEST_F(SharedParams, FromLeadsTheWayTheActorFaces) {
  const body_t body = BodyOf(actor);
  const math::Vector3 middle = body_lerp(body, 0.5f);
  // The actor faces east, towards +x.
  const math::Vector3 led = middle + math::Vector3{velmo::grid::cell_size, 0, 0};
  // The first number of a pair leads forward in cells, the second is the share of the way from
  // foot to head. A bare number is the share alone, so 1.0 gives the head with no lead.
  EXPECT_EQ(from_position(With(R"({"from": [1, 0.5]})")), led);
  EXPECT_EQ(from_position(With(R"({"from": 1.0})")), body.head);
  EXPECT_EQ(from_position(With(R"({"from": [0, 0]})")), body.foot);
}

TEST_F(SharedParams, AnImmobileActorOfAStageWithAFixedPositionStartsThere) {
  actor->flags |= unit::flag::immobile_object;
  battle->fixed_position = {.x = 3, .y = 4, .height = 12};
  battle->fixed_position_set = true;
  // The cell gives only x and z; the fixed height of 12 is used as y directly.
  const math::Vector3 cell = velmo::grid::to_world({3, 4}, 0);
  EXPECT_EQ(from_position(With("")), (math::Vector3{cell.x, 12, cell.z}));
}

TEST_F(SharedParams, ScaleModesMeasureTheActorTheMarkOrAllTargets) {
  const scale_param_t by_actor = read_scale(With(R"({"scale": [1, 2.0]})"), 3);
  EXPECT_FLOAT_EQ(mark_scale(by_actor, *marker.front()), 2 * HalfBody(actor));

  // With no value after the mode, 1 is taken. Mode 2 measures the unit under the mark, or, for a
  // mark at a bare place, the sphere round the feet and heads of all three targets.
  const scale_param_t per_mark = read_scale(With(R"({"scale": [2]})"), 3);
  EXPECT_FLOAT_EQ(mark_scale(per_mark, *marker.front()), HalfBody(targets[0])) << "value 1 in a mode other than 0";
  std::vector<math::Vector3> points;
  for (const auto& target : targets) points.insert(points.end(), {BodyOf(target).foot, BodyOf(target).head});
  const mark_t place = mark_t::at_place({0, 0, 0});
  EXPECT_FLOAT_EQ(mark_scale(per_mark, place), math::bounding_sphere(points).radius);
  EXPECT_EQ(mark_scale(read_scale(With(R"({"scale": [0]})"), 3), place), 3) << "mode 0 keeps the default";
}

TEST_F(SharedParams, DirectionsFollowTheFacingOrPointAtTheMark) {
  // Facing 1 turns π/2 - π/2 = 0.
  const dir_param_t by_actor = read_dir(With(R"({"dir": [1, 0.5]})"), 0);
  // Mode 1 looks only at the actor, so the same 0 + 0.5 comes out for every mark.
  for (const mark_t* mark = marker.begin(); mark != marker.end(); ++mark)
    EXPECT_FLOAT_EQ(mark_dir(by_actor, *mark), 0.5f);

  const dir_param_t towards = read_dir(With(R"({"dir": 0.25})"), 0);
  const math::Vector3 from = BodyOf(actor).foot, to = BodyOf(targets[1]).foot;
  EXPECT_FLOAT_EQ(mark_dir(towards, marker.begin()[1]), std::atan2(to.x - from.x, to.z - from.z) + 0.25f);

  // Turned away from the actor's own facing, so that the result shows whose facing was read: π/2 -
  // 3π/2 = -π.
  targets[2]->facing = velmo::grid::facing::west;
  const dir_param_t by_mark = read_dir(With(R"({"dir": [2]})"), 0);
  EXPECT_FLOAT_EQ(mark_dir(by_mark, marker.begin()[2]), math::half_pi - 3 * math::half_pi);
}

TEST_F(SharedParams, SideRelativeColours) {
  // Colours 9 and 10 depend on the side: 9 becomes 8 for side 1 and 7 for side 2, and 10 the
  // reverse. Others, such as 4, pass unchanged.
  const struct { int32_t side, color, result; } cases[] = {{1, 9, 8}, {2, 9, 7}, {1, 10, 7}, {2, 10, 8}, {1, 4, 4}};
  for (const auto& c : cases) {
    const unit_ptr unit = Place(c.side, c.side == 1 ? 10 : 20, {2, 2});
    const mark_t mark = mark_t::on_unit(unit.get());
    effect_context_t own(mark, {}, {}, marker, marker);
    own.params = Params("{\"color\": " + std::to_string(c.color) + "}");
    EXPECT_EQ(read_color(own), c.result) << c.side << " " << c.color;
  }
}

TEST_F(SharedParams, AMissingAngleIsDrawnBetween55And65Degrees) {
  // The angle is random, so one draw would prove little. The NaN default is what asks for a draw.
  for (int round = 0; round < 50; ++round) {
    const float angle = read_angle(With(""), nan);
    EXPECT_GE(angle, math::to_radians(55) - 1e-5f);
    EXPECT_LT(angle, math::to_radians(65) + 1e-5f);
  }
  EXPECT_EQ(read_angle(With(R"({"angle": 0.3})"), nan), 0.3f);
  for (int round = 0; round < 50; ++round) {
    const float degrees = read_angle_degrees(With(""), nan);
    EXPECT_GE(degrees, 55 - 1e-4f);
    EXPECT_LT(degrees, 65 + 1e-4f);
  }
  EXPECT_EQ(read_angle_degrees(With(R"({"angle": -30})"), nan), -30.0f);
}

TEST_F(SharedParams, AMirroredFigureNegatesTheAngleWithinAHalfTurn) {
  // Seen from the south, the actor that faces east shows its figure mirrored once the figure has followed the view.
  battle->process()->updates = true;
  Frame();
  ASSERT_TRUE(actor->puppet->model()->mirrored());
  // Negated angles are brought back into the range above -π up to π: 4 becomes -4 + 2π, about
  // 2.28, and π stays π instead of turning into -π.
  const struct {
    const char* angle;
    float radians;
  } cases[] = {{"0.3", -0.3f}, {"-0.3", 0.3f}, {"0", 0}, {"3.14159265", math::pi}, {"4", 2 * math::pi - 4}};
  for (const auto& c : cases) {
    EXPECT_NEAR(read_angle(With(fmt::format(R"({{"angle": {}}})", c.angle)), nan), c.radians, 1e-5f) << c.angle;
  }
  EXPECT_NEAR(read_angle_degrees(With(R"({"angle": 30})"), nan), -30.0f, 1e-4f);
  EXPECT_NEAR(read_angle_degrees(With(R"({"angle": 180})"), nan), 180.0f, 1e-4f);
  // A drawn angle is negated too, so the closed and open ends of the range change places.
  const float drawn = read_angle(With(""), nan);
  EXPECT_LE(drawn, -math::to_radians(55) + 1e-5f);
  EXPECT_GT(drawn, -math::to_radians(65) - 1e-5f);
}

}  // namespace

/*
 * Checks how a hotspot changes hands and how its display follows, and when the marking roll starts
 * to give marks. Occupations change the hotspot's state at once: one group's run is counted up to
 * the hotspot's power, and another group starts a new run. The pips and the shown state change
 * only when an updater made by the hotspot is released, so tests that read pips after an
 * occupation first make an updater and drop it.
 */
#include "battle/territory/hotspot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/grid/test_grid.h"
#include "battle/territory/marking_roll.h"
#include "vlib/object/pre_shared.h"
#include "world/core/core.h"
#include "world/shape/image_drawer.h"

namespace velmo::battle::territory {
namespace {

/// A scene whose 2D nodes the hotspots join.
class scene_t : public core::core_t {
 public:
  scene_t(const std::shared_ptr<scene_t>& self, inputter::container_t& inputters)
      : core_t(self, "Scene", inputters, drawers_) {}

 private:
  drawer::container_t drawers_;
};

class Hotspot : public ::testing::Test {
 protected:
  Hotspot() { LayOpenGrid(8, 6); }

  std::shared_ptr<hotspot_t> Make(int32_t group, int32_t power, int32_t size = 1) {
    return pre_shared::make<hotspot_t>(*scene, grid::grid_i{2, 2}, size, group, power);
  }

  inputter::container_t inputters;
  // Declared after the inputters because it is built from them; members are destroyed in reverse
  // order, so the scene also goes first.
  std::shared_ptr<scene_t> scene = pre_shared::make<scene_t>(inputters);
};

TEST_F(Hotspot, IsTakenByPowerOccupationsRunning) {
  const auto hotspot = Make(0, 3);
  // The count runs 1, 2, then group 2 starts over at 1, and so does group 1 on its return. Two
  // more occupations reach the power of 3 and take the hotspot.
  for (const int32_t group : {1, 1, 2, 1}) EXPECT_TRUE(hotspot->occupy(group, {2, 2}));
  EXPECT_EQ(hotspot->state(), (hotspot_state_t{.owner = 0, .counting_group = 1, .count = 1}));
  hotspot->occupy(1, {2, 2});
  hotspot->occupy(1, {2, 2});
  EXPECT_EQ(hotspot->state().owner, 1);
  EXPECT_FALSE(hotspot->occupy(1, {2, 2}));
  EXPECT_EQ(hotspot->state(), (hotspot_state_t{.owner = 1, .counting_group = 1, .count = 3}));
  // Each of the seven calls is counted, even the last one, which returned false because group 1
  // already owned the hotspot.
  EXPECT_EQ(hotspot->repeats(), 7);
}

TEST_F(Hotspot, AnOpponentClearsTheMark) {
  const auto hotspot = Make(1, 2);
  hotspot->set_marked_group(1);
  // A single occupation by the other group ends the ownership at once, though group 2 has only one
  // of the two points it needs to own the hotspot itself.
  hotspot->occupy(2, {2, 3});
  EXPECT_EQ(hotspot->state(), (hotspot_state_t{.owner = 0, .counting_group = 2, .count = 1, .marked_group = 0}));
  EXPECT_EQ(hotspot->repeats(), 1);
}

TEST_F(Hotspot, PipsFillFromTheCountingGroupsEnd) {
  EXPECT_TRUE(Make(1, 1)->pips().empty());
  EXPECT_FLOAT_EQ(Make(1, 1)->marker_scale(), 1.0f);
  EXPECT_FLOAT_EQ(Make(1, 4)->marker_scale(), 2.25f);
  EXPECT_EQ(Make(2, 2)->pip_images(), (std::vector<int32_t>{516, 516}));
  const auto hotspot = Make(0, 4);
  // 514 is an empty pip, 515 one of group 1 and 516 one of group 2. Group 1 fills from the front
  // and group 2 from the back.
  EXPECT_EQ(hotspot->pip_images(), (std::vector<int32_t>{514, 514, 514, 514}));
  hotspot->occupy(2, {2, 2});
  hotspot->occupy(2, {2, 2});
  hotspot->make_updater().reset();
  EXPECT_EQ(hotspot->pip_images(), (std::vector<int32_t>{514, 514, 516, 516}));
  hotspot->occupy(1, {2, 2});
  hotspot->make_updater().reset();
  EXPECT_EQ(hotspot->pip_images(), (std::vector<int32_t>{515, 514, 514, 514}));
}

TEST_F(Hotspot, EachPointOfPowerHasItsPip) {
  const auto hotspot = Make(0, 12);
  ASSERT_EQ(hotspot->pips().size(), 12u);
  for (int i = 0; i < 5; ++i) hotspot->occupy(1, {2, 2});
  hotspot->make_updater().reset();
  std::vector<int32_t> expected(12, 514);
  std::fill_n(expected.begin(), 5, 515);
  EXPECT_EQ(hotspot->pip_images(), expected);
  for (const auto& pip : hotspot->pips()) EXPECT_EQ(pip->round(), shape::round_t::never);
}

TEST_F(Hotspot, AHugePowerDrawsABoundedRowOfPips) {
  EXPECT_EQ(Make(0, 2'000'000'000)->pips().size(), static_cast<size_t>(hotspot_t::max_pips));
  const auto hotspot = Make(0, 640);
  ASSERT_EQ(hotspot->pips().size(), 64u);
  for (int i = 0; i < 25; ++i) hotspot->occupy(1, {2, 2});
  hotspot->make_updater().reset();
  // 25 x 64 / 640 = 2.5, rounded down to 2.
  EXPECT_EQ(std::ranges::count(hotspot->pip_images(), 515), 2) << "25 of 640 fill two of 64";
  EXPECT_EQ(hotspot->state().owner, 0);  // The threshold stands.
}

TEST_F(Hotspot, TheDisplayWaitsForItsUpdaters) {
  const auto hotspot = Make(0, 3);
  hotspot->occupy(1, {2, 2});
  // An updater keeps the state of the moment it was made. The first still shows a count of 1 when
  // released, although the hotspot has reached 2 by then.
  auto first = hotspot->make_updater();
  hotspot->occupy(1, {2, 2});
  auto second = hotspot->make_updater();
  EXPECT_EQ(hotspot->shown_state().count, 0);
  first.reset();
  EXPECT_EQ(hotspot->shown_state().count, 1);
  second.reset();
  EXPECT_EQ(hotspot->shown_state().count, 2);
}

TEST_F(Hotspot, ABlockOfFourCoversFourCells) {
  const auto hotspot = Make(0, 1, 2);
  EXPECT_TRUE(hotspot->contains({3, 3}));
  EXPECT_FALSE(hotspot->contains({4, 2}));
  EXPECT_FLOAT_EQ(hotspot->marker_position().x, grid::column_to_world_x(2.499f));
}

TEST(MarkingRoll, ComesWithTheTurns) {
  marking_roll_t roll;
  // Two half turns make a turn. Half turn 3 is turn 1, before the first bound of 2; half turns 10
  // to 19 are turns 5 to 9, from the second bound on, where one mark is certain. A last chance of
  // 1 adds a second mark.
  roll.set(2, 5, 0.0, 0.0);
  EXPECT_EQ(roll.roll(3), 0);  // Turn 1.
  for (uint32_t half_turns = 10; half_turns < 20; ++half_turns) EXPECT_EQ(roll.roll(half_turns), 1) << half_turns;
  roll.set(2, 5, 0.0, 1.0);
  EXPECT_EQ(roll.roll(12), 2);
  roll.set(2, 5, 0.0, 0.0);
  EXPECT_FALSE(roll.bag_b);
}

}  // namespace
}  // namespace velmo::battle::territory

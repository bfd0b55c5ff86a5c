#include <gtest/gtest.h>

#include <cstdlib>

#include "ai_scene.h"
#include "battle/ai/planning.h"
#include "battle/unit/passive_list.h"
#include "gamedata/passive/kinds.h"
#include "vlib/random/shared_random.h"

namespace {

using namespace velmo::battle::phase::automatic;
using velmo::grid::grid_i;

class WhereToStand : public AiScene {
 protected:
  /// The opponent's task over the units placed so far, without running the phase.
  ai_task_t& Task() {
    phase_ = velmo::pre_shared::make<automatic_phase_t>(*battle, velmo::battle::unit::side::enemy);
    task_ = velmo::pre_shared::make<ai_task_t>(*phase_);
    task_->rebuild_maps();
    return *task_;
  }

  /// Where the unit chooses to go among the cells, on each of several draws.
  std::set<grid_i> Choices(velmo::battle::unit::unit_t& unit, const std::vector<grid_i>& cells) {
    std::set<grid_i> chosen;
    const grid_i home = unit.home;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      velmo::shared_random() = velmo::random_t(seed);
      ai_task_t& task = Task();
      task.search_from(unit);
      EXPECT_TRUE(task.choose_cell_and_move(unit, cells, nullptr));
      chosen.insert(unit.home);
      unit.home = home;
      unit.invalidate_logical();
      phase_->clear_tasks(0);
    }
    return chosen;
  }

  std::shared_ptr<automatic_phase_t> phase_;
  std::shared_ptr<ai_task_t> task_;
};

TEST_F(WhereToStand, AUnitKeepsOutOfDeadEnds) {
  // (1, 0) is shut in on three sides; (3, 1) is open. Both are two steps from the sprite, far from any opponent.
  LayTestGrid({"00000", "00000", "00000"}, {".G.GG", "GGGGG", "GGGGG"});
  Put(1, sample::mira, {4, 2});  // Too far for its threat to reach either cell.
  const auto sprite = Put(2, sample::gloom_sprite, {2, 2});
  EXPECT_EQ(Choices(*sprite, {{1, 0}, {3, 0}}), (std::set<grid_i>{{3, 0}}));
}

TEST_F(WhereToStand, AUnitStaysOutOfAnOpponentsReachWhenItCan) {
  LayOpenGrid(12, 1);
  Put(1, sample::tobin, {11, 0});  // Walks 4 cells and strikes the next.
  const auto sprite = Put(2, sample::gloom_sprite, {3, 0});
  EXPECT_EQ(Choices(*sprite, {{1, 0}, {6, 0}}), (std::set<grid_i>{{1, 0}}))
      << "(6, 0) is within Tobin's reach this turn";
}

TEST_F(WhereToStand, AShoveIsPlannedFromWhereItPushesTheTargetOntoTheMapRatherThanOffIt) {
  // From (1, 1) Tobin would be pushed off the map's edge; from (0, 0) or (0, 2) along it.
  LayOpenGrid(3, 3);
  Put(1, sample::tobin, {0, 1});
  const auto shover = Put(2, sample::tobin, {2, 1});
  constexpr int32_t gentle_shove = 0x01000201;
  velmo::battle::unit::skill_t shove = basic_skill_entry(velmo::find_skill(gentle_shove));
  std::set<grid_i> chosen;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    velmo::shared_random() = velmo::random_t(seed);
    ai_task_t& task = Task();
    task.search_from(*shover);
    ASSERT_TRUE(task.plan_skill_use(*shover, shove, target_value_function(*shove.skill), false));
    chosen.insert(shover->home);
    shover->home = {2, 1};
    shover->invalidate_logical();
    phase_->clear_tasks(0);
  }
  for (const grid_i cell : chosen) {
    EXPECT_TRUE(cell == (grid_i{0, 0}) || cell == (grid_i{0, 2})) << cell.x << ", " << cell.y;
  }
}

TEST_F(WhereToStand, ApproachingWithoutARangeEndsAfterOnePass) {
  LayOpenGrid(6, 6);
  constexpr int32_t bramble = 1040;  // It cannot move at all.
  const auto rooted = Put(2, bramble, {0, 0});
  ai_task_t& task = Task();
  task.search_from(*rooted);
  EXPECT_FALSE(task.approach(*rooted, {{{5, 5}, 10}}));
}

TEST_F(WhereToStand, ATargetCellHeldByAnotherIsApproachedDirectly) {
  LayOpenGrid(8, 3);
  Put(2, sample::moss_golem, {2, 1});  // Holds the target.
  const auto sprite = Put(2, sample::gloom_sprite, {0, 1});
  sprite->set_ai_mode_at(ai_mode::to_target, {2, 1});
  ai_task_t& task = Task();
  ASSERT_TRUE(task.go_to_target(*sprite));
  const grid_i cell = sprite->get_cell();
  EXPECT_EQ(std::abs(cell.x - 2) + std::abs(cell.y - 1), 1) << "it stands next to the cell it heads for";
}

TEST_F(WhereToStand, DewSeeksWaterAFlyerTheHighPerchesAndOtherwiseAUnitStaysPut) {
  // Row 1: water at (1, 1), a perch for flyers only at (3, 1). Nobody threatens anyone.
  LayTestGrid({"00000", "00000", "00000"}, {"GGGGG", "GWGFG", "GGGGG"});
  constexpr int32_t dusk_moth = 1010;                        // Its jump has no limit.
  const auto sprite = Put(2, sample::gloom_sprite, {2, 0});  // Of dew.
  EXPECT_EQ(Choices(*sprite, {{1, 1}, {2, 2}}), (std::set<grid_i>{{1, 1}}));
  const auto moth = Put(2, dusk_moth, {4, 2});
  EXPECT_EQ(Choices(*moth, {{3, 1}, {4, 0}}), (std::set<grid_i>{{3, 1}}));
  EXPECT_EQ(Choices(*moth, {{4, 2}, {4, 0}}), (std::set<grid_i>{{4, 2}})) << "its own cell, by a hair";
}

TEST_F(WhereToStand, AUnitThatLikesHeightPassesOverCellsWithoutAnyAndTakesTheHighest) {
  // Columns 0 to 2 have no ground; (4, 1) stands two levels above the rest.
  LayTestGrid({"...00", "...08", "...00"}, {"GGGGG", "GGGGG", "GGGGG"});
  constexpr int32_t dusk_moth = 1010;  // Its jump has no limit.
  const auto sprite = Put(2, dusk_moth, {3, 0});
  ai_task_t& task = Task();
  task.search_from(*sprite);
  velmo::passiveinf::likehigh_t likes_height;
  likes_height.id = 0x2000025;
  auto passives = std::make_shared<velmo::battle::unit::passive_view_t>(*sprite->logical()->passives);
  passives->push_back(likes_height.clone());
  sprite->logical()->passives = passives;
  EXPECT_TRUE(task.choose_cell_and_move(*sprite, {{1, 1}, {3, 2}, {4, 1}}, nullptr));
  EXPECT_EQ(sprite->home, (grid_i{4, 1}));
}

}  // namespace
